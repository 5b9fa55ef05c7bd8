#ifndef PROMO_PLATFORM_EMULATED_HOST_H_
#define PROMO_PLATFORM_EMULATED_HOST_H_

#include "platform/platform.h"

namespace platform {

// What shows the emulated PC to the world: a window, a terminal, a web page, or nothing at all.
// The emulated PC does the PC's part of every service and calls its one host at these moments.
class Host {
 public:
  virtual ~Host() = default;

  // From SetVideoMode, before the adapter switches: the outgoing picture is still in screen memory
  // and in the DAC.
  virtual void BeforeVideoMode(VideoMode /*next*/) {}

  // From KeyWaiting, before it looks at the keystroke queue: where a live host keeps the pace,
  // presents the screen and queues the keystrokes it has been given.
  virtual void OnKeyTest() {}

  // From ExitProgram (error_line null) and ExitWithError: undo the host's start and end the
  // program, or hand control back to whoever started the run. Never returns.
  [[noreturn]] virtual void Exit(int exit_code, const char* error_line) = 0;
};

}  // namespace platform

#endif  // PROMO_PLATFORM_EMULATED_HOST_H_
