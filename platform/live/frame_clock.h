// The refresh of the 320 x 200 mode, 70 frames a second, kept on a steady clock: the pace a live host
// gives the program, one ColumnStep a frame.
#ifndef PROMO_PLATFORM_LIVE_FRAME_CLOCK_H_
#define PROMO_PLATFORM_LIVE_FRAME_CLOCK_H_

#include <chrono>
#include <cstdint>

namespace platform {

enum class FrameFate {
  kPresent,  // There is still time to show the frame before the next one is due.
  kDrop,     // The next frame is already due: showing this one would only make it later.
};

class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::int64_t kFramesPerSecond = 70;
  static constexpr Clock::duration kFramePeriod =
      std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000 / kFramesPerSecond));
  // Later than this and the clock was stopped (a suspended machine, a stopped process, a pause):
  // the pace starts again from now rather than running the missed frames unseen.
  static constexpr Clock::duration kStallLimit = std::chrono::milliseconds(250);

  // The first frame is due at `now`.
  void Start(Clock::time_point now);

  // Whether Start has been called: until then no frame is due and nothing need be waited for.
  bool Started() const { return started_; }

  // When the next frame is due. Each frame's moment is counted from the start, so the pace never
  // drifts however late any one frame is taken.
  Clock::time_point NextFrameDue() const;

  // Takes the frame that is due, at `now` (at or after NextFrameDue()), and says whether to show it.
  FrameFate TakeFrame(Clock::time_point now);

 private:
  Clock::time_point Due(std::int64_t frame) const;

  bool started_ = false;
  Clock::time_point start_{};
  std::int64_t frames_taken_ = 0;
};

}  // namespace platform

#endif  // PROMO_PLATFORM_LIVE_FRAME_CLOCK_H_
