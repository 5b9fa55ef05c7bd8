// What the last frame showed, to tell whether the program has drawn since. The program tests the
// keyboard twice in a row after every character with nothing drawn between; only a test that follows
// drawing should wait for a frame, or the pace would fall by a tenth.
#ifndef PROMO_PLATFORM_LIVE_FRAME_WATCH_H_
#define PROMO_PLATFORM_LIVE_FRAME_WATCH_H_

#include <array>
#include <cstdint>

#include "platform/emulated/emulated_pc.h"

namespace platform {

// A copy of the visible screen and the DAC at the last frame. Comparing 64 KiB takes a few
// microseconds, well under a thousandth of a frame, and unlike counting tests it needs no knowledge
// of the program's loop.
class FrameWatch {
 public:
  // True when the screen or the palette differs from the last frame, or there has been none.
  bool ChangedSinceLastFrame() const;
  // The current screen and palette become the last frame's.
  void MarkFrame();
  // No frame yet: the next test will see a change.
  void Forget() { has_frame_ = false; }

 private:
  bool has_frame_ = false;
  std::array<std::uint8_t, kScreenBytes> screen_{};
  std::array<std::uint8_t, kPaletteBytes> dac_{};
};

}  // namespace platform

#endif  // PROMO_PLATFORM_LIVE_FRAME_WATCH_H_
