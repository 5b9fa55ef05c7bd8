// What the web host asks of the page's script (promo_page.js), the one way out of WebAssembly.
#ifndef PROMO_PLATFORM_WEB_PAGE_BRIDGE_H_
#define PROMO_PLATFORM_WEB_PAGE_BRIDGE_H_

#include <cstdint>

#include "platform/emulated/emulated_pc.h"
#include "platform/web/canvas_image.h"

namespace platform::page {

// What TakeKeyEvent gives besides a keystroke (0 to FFFFh) for the BIOS queue.
inline constexpr int kNoKeyEvent = -1;
inline constexpr int kPauseKey = 0x10000;  // The Pause key: freeze until the next keystroke.

// Hands the page the machine's screen memory and DAC, for its test hooks to read.
void Attach(const EmulatedPc& pc);

// Yields to the browser until the page's next animation frame while it is visible, and gives the
// page's running clock then, in milliseconds; the clock stands still while the page is hidden.
// `steps_run` is what the host has run by this frame, for the page's figures.
double NextFrame(std::uint64_t steps_run);

// The oldest key the page has taken in since the last call, or kNoKeyEvent.
int TakeKeyEvent();

// Shows the graphics picture on the canvas.
void ShowPicture(const CanvasImage& image);

// The adapter switches mode: the canvas takes that mode's shape, cleared to black.
void ShowMode(VideoMode mode);

// The program has ended; `error_line` is null unless it refused to run.
void Ended(int exit_code, const char* error_line);

// The test hook has stopped the program after exactly `steps` ColumnSteps.
void Held(std::uint64_t steps);

// Yields to the browser for good: after the end there is nothing left to run, and the page keeps
// whatever was shown last.
[[noreturn]] void WaitForever();

}  // namespace platform::page

#endif  // PROMO_PLATFORM_WEB_PAGE_BRIDGE_H_
