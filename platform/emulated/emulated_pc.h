// The PC that the hosts emulate: the adapter's screen memory and DAC, the video mode and the BIOS
// keystroke queue. It provides every service of platform/platform.h and calls the active Host where
// the world comes in.
#ifndef PROMO_PLATFORM_EMULATED_EMULATED_PC_H_
#define PROMO_PLATFORM_EMULATED_EMULATED_PC_H_

#include <array>
#include <cstdint>

#include "platform/emulated/host.h"
#include "platform/emulated/keystroke_queue.h"
#include "platform/platform.h"

namespace platform {

inline constexpr int kScreenSegmentBytes = 65536;
inline constexpr int kScreenBytes = kScreenWidth * kScreenHeight;

struct EmulatedPc {
  std::array<std::uint8_t, kScreenSegmentBytes> screen_segment{};  // Segment A000h.
  std::array<std::uint8_t, kPaletteBytes> dac{};                    // 6 bits a component.
  VideoMode mode = VideoMode::kText80x25;
  KeystrokeQueue keystrokes;
};

// The one machine. Hosts read the screen and the DAC from it and queue keystrokes into it.
EmulatedPc& Pc();

// Switches the machine on for a run shown by `host`: text mode, screen memory and DAC cleared, no
// keystroke queued. The host must outlive the run.
void PowerOn(Host& host);

}  // namespace platform

#endif  // PROMO_PLATFORM_EMULATED_EMULATED_PC_H_
