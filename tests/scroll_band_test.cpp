/*
 * Checks the glyph font, the two message texts, and the three operations that carry the message
 * through the band. DrawGlyphColumn puts one column of the cursor's character at x = 319,
 * ShiftScrollBand moves the band one pixel left, and AdvanceMessage moves the cursor; each is
 * called alone here. They work on the emulated screen and promo::message_cursor, so a test sets up
 * the state it needs before the call.
 */
#include "promo/scroll_band.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "promo/data/glyph_font.h"
#include "promo/data/message_texts.h"
#include "tests/screen_fixture.h"

namespace promo_test {
namespace {

using promo::kGlyphFont;
using promo::kMessageTexts;

// Leaves out the length byte, so a position in the string is one less than the cursor index of the
// same character.
std::string TextOf(int text) {
  const promo::MessageText* bytes = kMessageTexts[text];
  return std::string(bytes + 1, bytes + 1 + bytes[0]);
}

// The font begins at code 32 and holds 12 rows of 9 bytes for each glyph. Column 1 of row 6 of 'A'
// is at (65 - 32) * 108 + 6 * 9 + 1 = 3619. Nothing checks the range, so the code must be 32 or
// more.
std::uint8_t GlyphPixel(char code, int column, int row) {
  return kGlyphFont[(code - 32) * 108 + row * 9 + column];
}

TEST(GlyphFontTest, RowsTakeTheirColoursAndColumnZeroIsAlwaysBlank) {
  constexpr std::uint8_t kRowColours[12] = {197, 201, 205, 209, 213, 217, 213, 209, 205, 201, 197, 193};
  for (int code = 32; code <= 122; ++code) {
    bool has_pixels = false;
    for (int row = 0; row < 12; ++row) {
      EXPECT_EQ(GlyphPixel(static_cast<char>(code), 0, row), 0) << code;
      for (int column = 1; column < 9; ++column) {
        const std::uint8_t pixel = GlyphPixel(static_cast<char>(code), column, row);
        EXPECT_TRUE(pixel == 0 || pixel == kRowColours[row]) << code << " " << column << "," << row;
        has_pixels |= pixel != 0;
      }
    }
    EXPECT_EQ(has_pixels, code != ' ') << code;
  }
}

TEST(GlyphFontTest, BitSevenIsColumnOne) {
  // 'A' row 1 is 7F: columns 2 to 8 set, column 1 clear; row 6 is FF: all of 1 to 8.
  EXPECT_EQ(GlyphPixel('A', 1, 1), 0);
  for (int column = 2; column < 9; ++column) EXPECT_EQ(GlyphPixel('A', column, 1), 201);
  for (int column = 1; column < 9; ++column) EXPECT_EQ(GlyphPixel('A', column, 6), 213);
  // '/' row 1 is 01: column 8 alone.
  for (int column = 1; column < 8; ++column) EXPECT_EQ(GlyphPixel('/', column, 1), 0);
  EXPECT_EQ(GlyphPixel('/', 8, 1), 201);
}

TEST(GlyphFontTest, OnlyTheKnownGlyphsReachBelowRowNine) {
  const std::set<int> kDescending = {36, 44, 49, 51, 52, 53, 55, 70, 71, 74,
                                     80, 81, 82, 95, 102, 103, 112, 113, 121};
  for (int code = 32; code <= 122; ++code) {
    bool low = false, drawn = false;
    for (int column = 0; column < 9; ++column) {
      for (int row = 0; row < 12; ++row) {
        (row >= 10 ? low : drawn) |= GlyphPixel(static_cast<char>(code), column, row) != 0;
      }
    }
    // Rows 10 and 11 never reach the screen, so a glyph listed here loses its lowest pixels in the
    // band.
    EXPECT_EQ(low, kDescending.count(code) == 1) << code;
    if (code == '_') {
      EXPECT_FALSE(drawn);  // Draws as blank as a space.
    }
  }
}

TEST(MessageTextTest, KeepsTheShapeTheBandNeeds) {
  const std::string text0 = TextOf(0), text1 = TextOf(1);
  EXPECT_EQ(text0.size(), 208u);
  EXPECT_EQ(text1.size(), 247u);
  EXPECT_EQ(text0.find_first_not_of(' '), 4u);
  EXPECT_EQ(text1.find_first_not_of(' '), 1u);
  // The last index less that of the last visible character counts the spaces at the end. These and
  // the leading spaces are what let the band run empty between two rounds.
  EXPECT_EQ(text1.size() - 1 - text1.find_last_not_of(' '), 32u);
  EXPECT_NE(text0.back(), '.');  // Breaks off mid-sentence.
  const std::string allowed = "ABCDEFGHIJKLMNOPQRSTUVWXY0123456789 !'(),-./:=";
  EXPECT_EQ((text0 + text1).find_first_not_of(allowed), std::string::npos);
}

class ScrollBandTest : public ScreenTest {};

TEST_F(ScrollBandTest, DrawGlyphColumnReplacesAllTenPixelsAtTheEntryColumn) {
  // The 7s show that blank glyph pixels are written too, and that the rows just above and below
  // the band are left alone.
  for (int y = 180; y < 200; ++y) Pixel(319, y) = 7;
  promo::message_cursor = {0, 5};  // "THANK": the T.
  // Index 0 is the length byte and 1 to 4 are spaces, which puts the first letter at 5.
  ASSERT_EQ(kMessageTexts[0][5], 'T');
  promo::DrawGlyphColumn(1);
  for (int row = 0; row < 10; ++row) EXPECT_EQ(Pixel(319, 188 + row), GlyphPixel('T', 1, row)) << row;
  EXPECT_EQ(Pixel(319, 187), 7);
  EXPECT_EQ(Pixel(319, 198), 7);  // Glyph rows 10 and 11 are never drawn.
  EXPECT_EQ(Pixel(318, 188), 0);
}

TEST_F(ScrollBandTest, ShiftMovesEveryBandRowLeftAndKeepsTheEntryColumn) {
  for (int y = 187; y <= 198; ++y) {
    // The sum wraps at 256, but neighbouring pixels still differ by one in both directions, so a
    // pixel copied from one place too far shows up.
    for (int x = 0; x < 320; ++x) Pixel(x, y) = static_cast<std::uint8_t>(x + y);
  }
  promo::ShiftScrollBand();
  for (int y = 187; y <= 198; ++y) {
    const bool in_band = y >= 188 && y <= 197;
    for (int x = 0; x < 320; ++x) {
      // Column 319 has no right-hand neighbour in its row and keeps its value; rows 187 and 198
      // must not move at all.
      const int source = in_band && x < 319 ? x + 1 : x;
      ASSERT_EQ(Pixel(x, y), static_cast<std::uint8_t>(source + y)) << x << "," << y;
    }
  }
}

struct Advance {
  promo::MessageCursor from, to;
};

class AdvanceMessageTest : public ::testing::TestWithParam<Advance> {};

TEST_P(AdvanceMessageTest, MovesToTheNextCharacterAndOnToTheOtherText) {
  // The cursor is a global that this fixture does not reset, so each case sets it and none depends
  // on the order of the tests.
  promo::message_cursor = GetParam().from;
  promo::AdvanceMessage();
  EXPECT_EQ(promo::message_cursor.text, GetParam().to.text);
  EXPECT_EQ(promo::message_cursor.index, GetParam().to.index);
}

// Covers a step inside a text, the step onto each text's last character (208 and 247), and the
// step past it, which goes to index 1 of the other text because index 0 is the length.
INSTANTIATE_TEST_SUITE_P(Cursor, AdvanceMessageTest,
                         ::testing::Values(Advance{{0, 1}, {0, 2}}, Advance{{0, 207}, {0, 208}},
                                           Advance{{0, 208}, {1, 1}}, Advance{{1, 246}, {1, 247}},
                                           Advance{{1, 247}, {0, 1}}));

}  // namespace
}  // namespace promo_test
