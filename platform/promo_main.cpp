// promo: the program on this machine, in a window where there is a display, otherwise in the
// terminal it was started from.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/emulated/emulated_pc.h"
#include "platform/terminal/terminal_host.h"
#include "platform/window/window_host.h"
#include "promo/run_promo.h"

int main() {
  std::string why_no_window;
  std::string why_no_terminal;
  std::unique_ptr<platform::Host> host = platform::OpenWindowHost(why_no_window);
  if (host == nullptr) host = platform::OpenTerminalHost(why_no_terminal);
  if (host == nullptr) {
    std::fprintf(stderr, "promo: no display can be opened (%s), and %s\n", why_no_window.c_str(),
                 why_no_terminal.c_str());
    return 1;
  }
  platform::PowerOn(*host);
  promo::RunPromo();
}
