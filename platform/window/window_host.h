// The host that shows the PC in a window on the desktop (SDL2), 70 frames a second, and takes its
// keystrokes from the keyboard as a PC would.
#ifndef PROMO_PLATFORM_WINDOW_WINDOW_HOST_H_
#define PROMO_PLATFORM_WINDOW_WINDOW_HOST_H_

#include <memory>
#include <string>

#include "platform/emulated/host.h"

namespace platform {

// Opens the display and readies a hidden window, which shows when the program sets mode 13h. Null,
// with `why_not` saying why in a few words, where no display can be opened: a video driver that shows
// nothing to anyone (SDL's offscreen and dummy drivers) does not count as one.
std::unique_ptr<Host> OpenWindowHost(std::string& why_not);

}  // namespace platform

#endif  // PROMO_PLATFORM_WINDOW_WINDOW_HOST_H_
