// The files promo-capture writes, as bytes in memory.
#ifndef PROMO_TOOLS_CAPTURE_FRAME_ENCODING_H_
#define PROMO_TOOLS_CAPTURE_FRAME_ENCODING_H_

#include <cstdint>
#include <vector>

#include "platform/headless/headless_host.h"

namespace capture {

// A 6-bit DAC level (0 to 63) on the 8-bit scale of image files, rounded to nearest.
constexpr std::uint8_t EightBitLevel(std::uint8_t dac_level) {
  return static_cast<std::uint8_t>((dac_level * 255 + 31) / 63);
}

// 320 x 200, 8 bits a pixel, indexed through a 256-entry palette scaled to 8 bits, with the 5:6
// shape of the pixels that a VGA monitor showed recorded in pHYs. Empty if libpng fails.
std::vector<std::uint8_t> EncodePng(const platform::Frame& frame);

// The 64,000 screen bytes, then the 768 palette bytes as the DAC holds them (6-bit levels).
std::vector<std::uint8_t> EncodeRaw(const platform::Frame& frame);

}  // namespace capture

#endif  // PROMO_TOOLS_CAPTURE_FRAME_ENCODING_H_
