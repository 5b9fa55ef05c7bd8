#ifndef PROMO_PLATFORM_EMULATED_VGA_DEFAULT_PALETTE_H_
#define PROMO_PLATFORM_EMULATED_VGA_DEFAULT_PALETTE_H_

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace platform {

// The 256 colours (6-bit red, green, blue) that setting mode 13h loads into the DAC: the sixteen
// colours at levels 0/21/42/63, a grey ramp, the hue blocks, then eight blacks.
extern const std::array<std::uint8_t, kPaletteBytes> kVgaDefaultPalette;

}  // namespace platform

#endif  // PROMO_PLATFORM_EMULATED_VGA_DEFAULT_PALETTE_H_
