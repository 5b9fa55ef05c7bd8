// Whether a graphics card can draw for a window, which decides the renderer.
#ifndef PROMO_PLATFORM_WINDOW_GRAPHICS_CARD_H_
#define PROMO_PLATFORM_WINDOW_GRAPHICS_CARD_H_

#include <SDL_video.h>

namespace platform {

// False where the X server offers no direct rendering (Xvfb, a display forwarded over SSH): there
// OpenGL would be Mesa's software rasteriser, which takes a tenth of a second to start and more
// time a frame than SDL's own software renderer. True elsewhere, and wherever the user has chosen
// a renderer through SDL_RENDER_DRIVER.
bool GraphicsCardDraws(SDL_Window* window);

}  // namespace platform

#endif  // PROMO_PLATFORM_WINDOW_GRAPHICS_CARD_H_
