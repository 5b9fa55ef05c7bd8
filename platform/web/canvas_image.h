// The 320 x 200 picture as a canvas takes it: four bytes a pixel, red, green, blue and alpha.
#ifndef PROMO_PLATFORM_WEB_CANVAS_IMAGE_H_
#define PROMO_PLATFORM_WEB_CANVAS_IMAGE_H_

#include <array>
#include <cstdint>

#include "platform/emulated/emulated_pc.h"

namespace platform {

using CanvasImage = std::array<std::uint8_t, 4 * kScreenBytes>;

// A 6-bit DAC level (0 to 63) on the canvas's 8-bit scale, rounded to nearest.
constexpr std::uint8_t CanvasLevel(std::uint8_t dac_level) {
  return static_cast<std::uint8_t>((dac_level * 255 + 31) / 63);
}

// Paints the screen as the DAC colours it, every pixel opaque.
void PaintCanvasImage(const EmulatedPc& pc, CanvasImage& image);

}  // namespace platform

#endif  // PROMO_PLATFORM_WEB_CANVAS_IMAGE_H_
