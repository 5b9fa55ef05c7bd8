// promo-icon: draws the desktop icon from the program's own picture, a square of the screen at 4:3
// where balls pass over the message, scaled by nearest neighbour so that it stays crisp.
//   promo-icon SIZE FILE    writes a SIZE x SIZE PNG, SIZE a multiple of 64
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/headless/headless_host.h"
#include "promo/run_promo.h"
#include "tools/capture/frame_encoding.h"
#include "tools/capture/output_file.h"
#include "tools/capture/scaled_picture.h"

namespace {

// The moment and the square, in the 320 x 240 picture, chosen by eye.
constexpr std::uint64_t kSteps = 3852;
constexpr std::uint64_t kKeyTest = promo::FirstKeyTestAfter(kSteps);
constexpr int kSquare = 64;
constexpr int kLeft = 132;
constexpr int kTop = 176;

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  const std::string_view size_text = argc == 3 ? argv[1] : "";
  const auto [end, error] = std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
  if (argc != 3 || error != std::errc() || end != size_text.data() + size_text.size() || size <= 0 ||
      size % kSquare != 0) {
    std::fputs("usage: promo-icon SIZE FILE (SIZE a multiple of 64)\n", stderr);
    return 2;
  }
  const platform::HeadlessRun run = platform::RunHeadless(promo::RunPromo, [](std::uint64_t test) {
    if (test == kKeyTest) platform::Pc().keystrokes.Push(platform::kSpaceBar);
  });
  if (!run.last_graphics_frame) {
    std::fputs("promo-icon: the promo did not run\n", stderr);
    return 1;
  }
  capture::Picture screen;
  capture::ScaleScreen(run.last_graphics_frame->screen, 1, capture::Aspect::kFourByThree, screen);
  const int scale = size / kSquare;
  capture::Picture icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      icon.pixels[y * size + x] = screen.pixels[(kTop + y / scale) * screen.width + kLeft + x / scale];
    }
  }
  const std::string why = capture::WriteWholeFile(
      argv[2], capture::EncodePng(icon, run.last_graphics_frame->palette, capture::Aspect::kFourByThree));
  if (!why.empty()) {
    std::fprintf(stderr, "promo-icon: cannot write %s: %s\n", argv[2], why.c_str());
    return 1;
  }
  return 0;
}
