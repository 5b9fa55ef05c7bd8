// The host that shows nothing: it runs the program unpaced, as fast as the machine goes, with a
// keyboard scripted by its caller, and when the program ends it hands control back instead of
// ending the process. Tests and tools run the real program through it, many times in one process.
#ifndef PROMO_PLATFORM_HEADLESS_HEADLESS_HOST_H_
#define PROMO_PLATFORM_HEADLESS_HEADLESS_HOST_H_

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/emulated/emulated_pc.h"
#include "platform/platform.h"

namespace platform {

// The last picture shown in graphics mode, taken as the program leaves it.
struct Frame {
  std::array<std::uint8_t, kScreenBytes> screen{};
  std::array<std::uint8_t, kPaletteBytes> palette{};  // As the DAC holds it: 6-bit levels.
};

struct HeadlessRun {
  int exit_code = 0;
  std::string error_line;            // What ExitWithError wrote; empty otherwise.
  std::vector<VideoMode> modes_set;  // Every SetVideoMode, in order.
  std::uint64_t key_tests = 0;       // How many times KeyWaiting was called.
  std::optional<Frame> last_graphics_frame;
};

// Called before each keyboard test with its number, 0 for the first; it may look at Pc() and queue
// keystrokes there, which that very test then sees.
using KeyScript = std::function<void(std::uint64_t key_test)>;

// The keystroke a script queues when it has no reason to choose another: the space bar.
inline constexpr Keystroke kSpaceBar = 0x3920;

// Powers the emulated PC on, runs `program` until it ends through ExitProgram or ExitWithError, and
// returns what happened. The machine is left as the program left it, so its keystroke queue can be
// read afterwards.
HeadlessRun RunHeadless(void (*program)(), const KeyScript& script);

}  // namespace platform

#endif  // PROMO_PLATFORM_HEADLESS_HEADLESS_HOST_H_
