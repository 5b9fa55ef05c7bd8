/*
 * Scrolls the message directly in the frame buffer: DrawGlyphColumn puts a column in at the right
 * edge and ShiftScrollBand carries it left, so they must run in that order.
 */
#include "promo/scroll_band.h"

#include "platform/platform.h"
#include "promo/data/glyph_font.h"
#include "promo/data/message_texts.h"

namespace promo {
namespace {

using platform::ScreenOffset;

constexpr ScreenOffset kBandStart = static_cast<ScreenOffset>(platform::kScreenWidth * kScrollBandTop);

}  // namespace

MessageCursor message_cursor;

void DrawGlyphColumn(std::int16_t column) {
  const MessageText code = kMessageTexts[message_cursor.text][message_cursor.index];
  const std::uint8_t* glyph = &kGlyphFont[(code - kFirstGlyphCode) * kGlyphBytes + column];
  platform::ScreenByte* pixel = platform::FrameBuffer() + kBandStart + kScrollBandEntryX;
  for (std::int16_t r = 0; r < kScrollBandRows; ++r) {
    *pixel = *glyph;
    pixel += platform::kScreenWidth;
    // A glyph's pixels lie row by row, so one row's length leads to the same column a row down.
    glyph += kGlyphColumns;
  }
}

void ShiftScrollBand() {
  platform::ScreenByte* row = platform::FrameBuffer() + kBandStart;
  for (std::int16_t r = 0; r < kScrollBandRows; ++r, row += platform::kScreenWidth) {
    // Lowest address first: each byte is read before the move overwrites it.
    for (std::int16_t x = 0; x < kScrollBandEntryX; ++x) row[x] = row[x + 1];
  }
}

void AdvanceMessage() {
  ++message_cursor.index;
  // Byte 0 is the length: with length 5, index 5 goes to 6 and then to 1 of the other text.
  if (message_cursor.index > kMessageTexts[message_cursor.text][0]) {
    message_cursor.index = 1;
    message_cursor.text ^= 1;
  }
}

}  // namespace promo
