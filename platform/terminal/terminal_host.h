// The host that shows the PC in the terminal it was started from (over SSH, on a console), with
// true-colour half-block characters, 70 frames a second. It reads no key: it only looks whether one
// is waiting, so the key that ends the promo is left for the shell.
#ifndef PROMO_PLATFORM_TERMINAL_TERMINAL_HOST_H_
#define PROMO_PLATFORM_TERMINAL_TERMINAL_HOST_H_

#include <memory>
#include <string>

#include "platform/emulated/host.h"

namespace platform {

// Takes over the terminal on standard input and output (raw mode without echo or signal keys, so
// Ctrl+C is a keystroke like any other); the picture appears when the program sets mode 13h. Null,
// with `why_not` saying why in a few words, where they are not a terminal.
std::unique_ptr<Host> OpenTerminalHost(std::string& why_not);

}  // namespace platform

#endif  // PROMO_PLATFORM_TERMINAL_TERMINAL_HOST_H_
