/*
 * Asks the X server for the DRI3 or DRI2 extension, unless a render driver is already named or the
 * window is not on X11.
 */
#include "platform/window/graphics_card.h"

#include <SDL_hints.h>
#include <SDL_syswm.h>

namespace platform {

bool GraphicsCardDraws(SDL_Window* window) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) return true;
  SDL_SysWMinfo info;
  // SDL reads this version before it fills `info`, so it must be set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
  int opcode = 0;
  int event = 0;
  int error = 0;
  return XQueryExtension(info.info.x11.display, "DRI3", &opcode, &event, &error) != 0 ||
         XQueryExtension(info.info.x11.display, "DRI2", &opcode, &event, &error) != 0;
}

}  // namespace platform
