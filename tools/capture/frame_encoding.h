// The still files promo-capture writes, as bytes in memory.
#ifndef PROMO_TOOLS_CAPTURE_FRAME_ENCODING_H_
#define PROMO_TOOLS_CAPTURE_FRAME_ENCODING_H_

#include <cstdint>
#include <span>
#include <vector>

#include "platform/headless/headless_host.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/scaled_picture.h"

namespace capture {

// A 6-bit DAC level (0 to 63) on the 8-bit scale of image files, rounded to nearest.
constexpr std::uint8_t EightBitLevel(std::uint8_t dac_level) {
  return static_cast<std::uint8_t>((dac_level * 255 + 31) / 63);
}

// `picture`, 8 bits a pixel, indexed through the 256 DAC entries of `dac` scaled to 8 bits. The
// shape of its pixels goes in pHYs: 5:6 as a VGA monitor showed the stored screen, square at 4:3.
// Empty if libpng fails.
std::vector<std::uint8_t> EncodePng(const Picture& picture, std::span<const std::uint8_t> dac,
                                    Aspect aspect);

// The 64,000 screen bytes, then the 768 palette bytes as the DAC holds them (6-bit levels).
std::vector<std::uint8_t> EncodeRaw(const platform::Frame& frame);

}  // namespace capture

#endif  // PROMO_TOOLS_CAPTURE_FRAME_ENCODING_H_
