// The promo's pace on a live page: one ColumnStep per frame of the 320 x 200 mode, 70 frames a
// second, on the page's running clock (a clock that stands still while the page is hidden).
#ifndef PROMO_PLATFORM_WEB_FRAME_PACER_H_
#define PROMO_PLATFORM_WEB_FRAME_PACER_H_

#include <cstdint>

namespace platform {

inline constexpr double kColumnStepsPerSecond = 70.0;

class FramePacer {
 public:
  // The clock at the first frame the page shows: the first ColumnStep is due then.
  void Start(double clock_ms);

  // How many ColumnSteps should have run by `clock_ms`: one at the start and one more every
  // 1/70 second after it. A frame that comes late is owed every step it missed.
  std::int64_t StepsDue(double clock_ms) const;

  // The program was frozen (by Pause) and goes on at `clock_ms` with `steps_run` steps done: the
  // time it stood still is owed nothing, and steps fall due again at the pace from now on.
  void Resume(double clock_ms, std::int64_t steps_run);

 private:
  double origin_ms_ = 0;  // When the first ColumnStep fell due.
};

}  // namespace platform

#endif  // PROMO_PLATFORM_WEB_FRAME_PACER_H_
