#ifndef PROMO_PROMO_DATA_GLYPH_FONT_H_
#define PROMO_PROMO_DATA_GLYPH_FONT_H_

#include <array>
#include <cstdint>

namespace promo {

// The shaded font: 91 glyphs for the codes 32 (space) to 122 (z), in code order. A glyph is 12 rows
// of 9 columns, row by row, one palette index a pixel, 0 the background; the glyph of code c begins at
// byte (c - 32) * 108.
inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kGlyphCount = 91;
inline constexpr int kGlyphRows = 12;
inline constexpr int kGlyphColumns = 9;
inline constexpr int kGlyphBytes = kGlyphRows * kGlyphColumns;

using GlyphFont = std::array<std::uint8_t, kGlyphCount * kGlyphBytes>;

// Built from the shape table and the row colours when the program is compiled.
extern const GlyphFont kGlyphFont;

}  // namespace promo

#endif  // PROMO_PROMO_DATA_GLYPH_FONT_H_
