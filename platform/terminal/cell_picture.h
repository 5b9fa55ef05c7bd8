// The 320 x 200 picture as terminal cells: two pixels a cell, one above the other (the upper half
// block in the upper pixel's colour on the lower pixel's), at 4:3 where there is room, otherwise
// fitted with area averaging so that a grey stays the grey it was.
#ifndef PROMO_PLATFORM_TERMINAL_CELL_PICTURE_H_
#define PROMO_PLATFORM_TERMINAL_CELL_PICTURE_H_

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Cell {
  Rgb upper;
  Rgb lower;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The picture's place on a terminal of the given size: a 4:3 rectangle (cells are twice as tall as
// wide) of at most 320 x 120 cells, centred. Columns and rows count from 0.
struct CellFit {
  int column = 0;
  int row = 0;
  int columns = 0;
  int rows = 0;
};
CellFit FitCells(int terminal_columns, int terminal_rows);

// Resamples screens to one size of cells. Each cell's colour is the average of the picture area it
// covers, weighted by how much of each pixel falls in it.
class CellPicture {
 public:
  CellPicture(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // `screen` is 64,000 palette indexes; `dac` the 768 6-bit levels. `cells` gets columns * rows
  // cells, row by row.
  void Render(const std::uint8_t* screen, const std::array<std::uint8_t, kPaletteBytes>& dac,
              std::vector<Cell>& cells) const;

 private:
  // One output pixel's share of the source pixels along one axis: source index and weight. The
  // weights of each output pixel add up to `total`.
  struct Span {
    int first = 0;
    std::vector<int> weights;
  };
  static std::vector<Span> Spans(int source, int output);

  int columns_;
  int rows_;
  std::vector<Span> across_;  // 320 pixels to `columns`.
  std::vector<Span> down_;    // 200 pixels to 2 * `rows`.
};

// The nearest entry of the 256-colour palette that terminals without true colour have: the
// 6 x 6 x 6 cube (16 to 231) or the grey ramp (232 to 255).
int Nearest256(Rgb colour);

}  // namespace platform

#endif  // PROMO_PLATFORM_TERMINAL_CELL_PICTURE_H_
