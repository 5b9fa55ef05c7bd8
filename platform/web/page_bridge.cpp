/*
 * Forwards the web host's calls to JavaScript, turning pointers, the mode and 64-bit counts into
 * plain numbers on the way. NextFrame and WaitForever suspend the program so that the browser can
 * run; the other calls are synchronous.
 */
#include "platform/web/page_bridge.h"

#include <emscripten.h>

// The page passes its own object to the module as Module.page; every call goes to one of its methods.
// clang-format off
EM_JS(void, promo_page_attach, (const std::uint8_t* screen, int screen_bytes, const std::uint8_t* dac,
                                int dac_bytes), {
  Module['page'].attach(() => HEAPU8.slice(screen, screen + screen_bytes),
                        () => HEAPU8.slice(dac, dac + dac_bytes));
});
EM_ASYNC_JS(double, promo_page_next_frame, (double steps_run), {
  return await Module['page'].nextFrame(steps_run);
});
EM_JS(int, promo_page_take_key_event, (), {
  return Module['page'].takeKeyEvent();
});
// The array is a view of the module's memory, not a copy, so later writes to the image show
// through it.
EM_JS(void, promo_page_show_picture, (const std::uint8_t* rgba, int bytes), {
  Module['page'].showPicture(new Uint8ClampedArray(HEAPU8.buffer, rgba, bytes));
});
EM_JS(void, promo_page_show_mode, (int mode), {
  Module['page'].showMode(mode);
});
// UTF8ToString would make a null pointer an empty string; the test keeps null distinct.
EM_JS(void, promo_page_ended, (int exit_code, const char* error_line), {
  Module['page'].ended(exit_code, error_line ? UTF8ToString(error_line) : null);
});
EM_JS(void, promo_page_held, (double steps), {
  Module['page'].held(steps);
});
EM_ASYNC_JS(void, promo_page_wait_forever, (), {
  await new Promise(() => {});
});
// clang-format on

namespace platform::page {

// The page gets two functions that slice the memory afresh at each call, so `pc` must stay where
// it is while the page may call them.
void Attach(const EmulatedPc& pc) {
  promo_page_attach(pc.screen_segment.data(), kScreenBytes, pc.dac.data(), kPaletteBytes);
}

// A double holds whole counts exactly up to 2^53.
double NextFrame(std::uint64_t steps_run) {
  return promo_page_next_frame(static_cast<double>(steps_run));
}

int TakeKeyEvent() { return promo_page_take_key_event(); }

void ShowPicture(const CanvasImage& image) {
  promo_page_show_picture(image.data(), static_cast<int>(image.size()));
}

void ShowMode(VideoMode mode) { promo_page_show_mode(static_cast<int>(mode)); }

void Ended(int exit_code, const char* error_line) { promo_page_ended(exit_code, error_line); }

void Held(std::uint64_t steps) { promo_page_held(static_cast<double>(steps)); }

void WaitForever() {
  // The promise never settles; the loop keeps the [[noreturn]] promise in C++ terms.
  for (;;) promo_page_wait_forever();
}

}  // namespace platform::page
