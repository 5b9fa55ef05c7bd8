#include "platform/terminal/cell_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using platform::Cell;
using platform::CellPicture;
using platform::FitCells;
using platform::Nearest256;
using platform::Rgb;

TEST(FitCellsTest, FourByThreeAtMost320By120Centred) {
  const struct {
    int terminal_columns, terminal_rows;
    int column, row, columns, rows;
  } kCases[] = {
      {330, 125, 5, 2, 320, 120},  // Room for the whole picture: one column a pixel.
      {400, 200, 40, 40, 320, 120},
      {80, 24, 8, 0, 64, 24},      // Too short: as tall as the terminal.
      {100, 40, 0, 1, 100, 37},    // Too narrow: as wide as the terminal.
      {1, 1, 0, 0, 1, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.terminal_columns << " x " << c.terminal_rows);
    const platform::CellFit fit = FitCells(c.terminal_columns, c.terminal_rows);
    EXPECT_EQ(fit.column, c.column);
    EXPECT_EQ(fit.row, c.row);
    EXPECT_EQ(fit.columns, c.columns);
    EXPECT_EQ(fit.rows, c.rows);
  }
}

// A palette whose entry i is the grey level i / 4.
std::array<std::uint8_t, platform::kPaletteBytes> GreyDac() {
  std::array<std::uint8_t, platform::kPaletteBytes> dac{};
  for (int i = 0; i < 256; ++i) dac[3 * i] = dac[3 * i + 1] = dac[3 * i + 2] = static_cast<std::uint8_t>(i / 4);
  return dac;
}

TEST(CellPictureTest, AveragesTheAreaEachCellCovers) {
  std::vector<std::uint8_t> screen(64000, 0);
  // Left half white (level 63), right half black.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 160; ++x) screen[y * 320 + x] = 252;
  }
  std::vector<Cell> cells;
  const std::array<std::uint8_t, platform::kPaletteBytes> dac = GreyDac();
  const struct {
    int columns, rows;
  } kSizes[] = {{320, 120}, {64, 24}, {3, 1}, {100, 37}};
  for (const auto& size : kSizes) {
    SCOPED_TRACE(testing::Message() << size.columns << " x " << size.rows);
    CellPicture(size.columns, size.rows).Render(screen.data(), dac, cells);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(size.columns * size.rows));
    std::int64_t sum = 0;
    for (int row = 0; row < size.rows; ++row) {
      for (int column = 0; column < size.columns; ++column) {
        const Cell& cell = cells[row * size.columns + column];
        // Each half the same across the rows, and grey.
        EXPECT_EQ(cell.upper, cells[column].upper);
        EXPECT_EQ(cell.lower, cell.upper);
        EXPECT_EQ(cell.upper.red, cell.upper.green);
        sum += cell.upper.red;
      }
    }
    // Half the picture's light, whatever the size.
    EXPECT_NEAR(static_cast<double>(sum) / (size.columns * size.rows), 255.0 / 2, 255.0 / size.columns / 2 + 0.5);
    EXPECT_EQ(cells[0].upper, (Rgb{255, 255, 255}));
    EXPECT_EQ(cells[size.columns - 1].upper, (Rgb{0, 0, 0}));
  }
  // Three columns of 106.7 pixels: the middle one straddles the edge, 53.3 white of 106.7.
  CellPicture(3, 1).Render(screen.data(), dac, cells);
  EXPECT_EQ(cells[1].upper.red, 128);
}

TEST(CellPictureTest, StretchesRowsWithoutBlendingAGreyOfItsOwn) {
  std::vector<std::uint8_t> screen(64000, 0);
  for (int x = 0; x < 320; ++x) {
    for (int y = 188; y < 198; ++y) screen[y * 320 + x] = 252;  // Level 63.
  }
  std::vector<Cell> cells;
  CellPicture(320, 120).Render(screen.data(), GreyDac(), cells);
  // Rows 188 to 197 of 200 are half-cell rows 225.6 to 237.6 of 240: those wholly inside keep
  // the band's level, the two at its edges are blended with the black beside them.
  EXPECT_EQ(cells[112 * 320].upper, (Rgb{0, 0, 0}));
  EXPECT_EQ(cells[112 * 320].lower.red, 102);  // Half-cell row 225: 0.4 of it in the band.
  for (int half = 226; half <= 236; ++half) {
    const Cell& cell = cells[half / 2 * 320 + 7];
    EXPECT_EQ((half % 2 == 0 ? cell.upper : cell.lower).red, 255) << half;
  }
  EXPECT_EQ(cells[119 * 320].upper, (Rgb{0, 0, 0}));
}

TEST(Nearest256Test, TheCubeForColoursTheRampForGreys) {
  const struct {
    Rgb colour;
    int index;
  } kCases[] = {
      {{0, 0, 0}, 16},       {{255, 255, 255}, 231}, {{255, 0, 0}, 196},
      {{8, 8, 8}, 232},      {{238, 238, 238}, 255}, {{128, 128, 128}, 244},
      {{95, 95, 95}, 59},    {{0, 95, 135}, 24},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Nearest256(c.colour), c.index)
        << int{c.colour.red} << "," << int{c.colour.green} << "," << int{c.colour.blue};
  }
}

}  // namespace
