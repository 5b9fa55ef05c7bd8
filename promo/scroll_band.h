// The band of screen rows 188 to 197 through which the message scrolls from right to left, one
// pixel column at a time, entering at x = 319.
#ifndef PROMO_PROMO_SCROLL_BAND_H_
#define PROMO_PROMO_SCROLL_BAND_H_

#include <cstdint>

namespace promo {

inline constexpr std::int16_t kScrollBandTop = 188;
inline constexpr std::int16_t kScrollBandRows = 10;  // Glyph rows 0 to 9; rows 10 and 11 never show.
inline constexpr std::int16_t kScrollBandEntryX = 319;

// Which character of which text is being fed into the band.
struct MessageCursor {
  std::int16_t text;   // 0 or 1.
  std::int16_t index;  // 1 to the length of that text.
};

// Set by the program's start-up, moved only by AdvanceMessage.
extern MessageCursor message_cursor;

// Writes glyph column `column` (0 to 8) of the cursor's character at x = 319 of the band, all ten
// pixels, blank ones too.
void DrawGlyphColumn(std::int16_t column);

// Moves the whole band one pixel to the left. x = 319 keeps its column, which then shows twice.
void ShiftScrollBand();

// Moves the cursor to the next character, and from the last character of a text to the first of
// the other.
void AdvanceMessage();

}  // namespace promo

#endif  // PROMO_PROMO_SCROLL_BAND_H_
