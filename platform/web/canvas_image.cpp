#include "platform/web/canvas_image.h"

#include <cstring>

namespace platform {

void PaintCanvasImage(const EmulatedPc& pc, CanvasImage& image) {
  // One look-up a pixel through the 256 colours as whole 4-byte words.
  std::array<std::uint32_t, kPaletteEntries> colours;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    const std::uint8_t rgba[4] = {CanvasLevel(pc.dac[3 * entry]), CanvasLevel(pc.dac[3 * entry + 1]),
                                  CanvasLevel(pc.dac[3 * entry + 2]), 0xFF};
    std::memcpy(&colours[entry], rgba, sizeof rgba);
  }
  for (int offset = 0; offset < kScreenBytes; ++offset) {
    std::memcpy(&image[4 * offset], &colours[pc.screen_segment[offset]], 4);
  }
}

}  // namespace platform
