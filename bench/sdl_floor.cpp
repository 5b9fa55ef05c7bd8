// The floor under the window host: a bare SDL2 program that does nothing but present a 320 x 200
// streaming texture 70 times a second through the same pipeline (nearest-neighbour to whole
// multiples, then one smooth fit) at the same window size, sleeping between frames.
//
// Usage: sdl_floor SECONDS. Runs that long, then exits 0.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/window/graphics_card.h"

int main(int argc, char** argv) {
  // With no argument the run lasts ten seconds. Text that atof cannot read gives 0, so end equals
  // start and the loop stops before its first frame.
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("sdl_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = nullptr;
  if (platform::GraphicsCardDraws(window)) {
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  }
  // Reached with a null renderer both when the card is not to be used and when creating the
  // accelerated renderer failed.
  if (renderer == nullptr) {
    // The software renderer draws into the window's surface, which SDL may otherwise put on screen
    // through a 3D renderer of its own, so the hint has to come before the renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  SDL_Texture* picture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
  // Exactly three times 320 x 200, so nearest-neighbour scaling turns each pixel into an even 3 x
  // 3 block before the smooth fit.
  SDL_Texture* sharp = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 960, 600);
  // SDL makes no texture for a null renderer, so this test also catches a window or renderer that
  // could not be created.
  if (picture == nullptr || sharp == nullptr) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  SDL_SetTextureScaleMode(sharp, SDL_ScaleModeLinear);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (std::int64_t frame = 0;; ++frame) {
    // Counted from start rather than from the previous frame, so rounding never adds up: frame 1
    // is due at 14,285,714 ns and frame 70 at exactly one second. A late frame does not sleep,
    // which lets the loop catch up.
    const Clock::time_point due = start + std::chrono::nanoseconds(frame * 1'000'000'000 / 70);
    if (due >= end) break;
    std::this_thread::sleep_until(due);
    SDL_Event event;
    // Events are taken out and ignored, so closing the window does not shorten the run.
    while (SDL_PollEvent(&event) != 0) {
    }
    void* pixels = nullptr;
    int pitch = 0;
    SDL_LockTexture(picture, nullptr, &pixels, &pitch);
    for (int y = 0; y < 200; ++y) {
      // The pitch is in bytes and may exceed 320 * 4, so each row is located through it.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
      // The multiplication copies one grey level into red, green and blue: 0x12 becomes
      // 0xFF121212. Adding frame changes every pixel each time, so no two successive pictures are
      // alike.
      for (int x = 0; x < 320; ++x) row[x] = 0xFF000000u | static_cast<Uint32>((x + y + frame) & 0xFF) * 0x010101u;
    }
    SDL_UnlockTexture(picture);
    SDL_SetRenderTarget(renderer, sharp);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, sharp, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  // Textures go before their renderer, because destroying the renderer frees those it still has.
  SDL_DestroyTexture(sharp);
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
