/*
 * Turns a screen of palette indexes into two-colour terminal cells. FitCells chooses the
 * rectangle; a CellPicture built for that size works out its pixel weights once, and Render reuses
 * them for each screen, resampling first across, then down. Weights and sums stay whole numbers
 * until one final division, so rounding happens once. Nearest256 separately maps a colour to a
 * palette index.
 */
#include "platform/terminal/cell_picture.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kMostColumns = 320;
constexpr int kMostRows = 120;  // 240 pixels high: 200 rows at 4:3.

// Repeats the top two bits at the bottom, so 0 stays 0 and 63 becomes 252 + 3 = 255, full
// brightness.
std::uint8_t Expand(std::uint8_t level) { return static_cast<std::uint8_t>(level << 2 | level >> 4); }

int Squared(int value) { return value * value; }

int Distance(Rgb a, Rgb b) {
  return Squared(a.red - b.red) + Squared(a.green - b.green) + Squared(a.blue - b.blue);
}

}  // namespace

CellFit FitCells(int terminal_columns, int terminal_rows) {
  CellFit fit;
  if (terminal_columns <= 0 || terminal_rows <= 0) return fit;
  // Columns : 2 * rows = 4 : 3.
  fit.columns = std::min({terminal_columns, kMostColumns, terminal_rows * 8 / 3});
  // Taken from the columns already limited: 80 x 24 gives 64 columns, then 24 rows. A terminal 2
  // columns wide gives 0 rows here, hence the minimum of 1 below.
  fit.rows = std::min({terminal_rows, kMostRows, fit.columns * 3 / 8});
  fit.columns = std::max(fit.columns, 1);
  fit.rows = std::max(fit.rows, 1);
  fit.column = (terminal_columns - fit.columns) / 2;
  fit.row = (terminal_rows - fit.rows) / 2;
  return fit;
}

std::vector<CellPicture::Span> CellPicture::Spans(int source, int output) {
  // In units of 1 / output of a source pixel, output pixel o covers [o * source, (o + 1) * source)
  // and source pixel s covers [s * output, (s + 1) * output): every weight is a whole number.
  std::vector<Span> spans(output);
  for (int o = 0; o < output; ++o) {
    const int begin = o * source;
    const int end = begin + source;
    Span& span = spans[o];
    span.first = begin / output;
    // With 200 pixels to 48, output 0 takes pixels 0 to 3 at weight 48 and pixel 4 at 8; output 1
    // starts with the other 40 of pixel 4. Each list adds up to `source`.
    for (int s = span.first; s * output < end; ++s) {
      span.weights.push_back(std::min(end, (s + 1) * output) - std::max(begin, s * output));
    }
  }
  return spans;
}

CellPicture::CellPicture(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      across_(Spans(kScreenWidth, columns)),
      down_(Spans(kScreenHeight, 2 * rows)) {}

void CellPicture::Render(const std::uint8_t* screen, const std::array<std::uint8_t, kPaletteBytes>& dac,
                         std::vector<Cell>& cells) const {
  std::array<Rgb, kPaletteEntries> colours;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    colours[entry] = {Expand(dac[3 * entry]), Expand(dac[3 * entry + 1]), Expand(dac[3 * entry + 2])};
  }
  // Across first, keeping sums: each of the 200 rows becomes `columns` sums of weight 320.
  std::vector<std::array<int, 3>> narrowed(static_cast<std::size_t>(kScreenHeight) * columns_);
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = screen + y * kScreenWidth;
    for (int c = 0; c < columns_; ++c) {
      std::array<int, 3> sum{};
      const Span& span = across_[c];
      for (std::size_t i = 0; i < span.weights.size(); ++i) {
        const Rgb colour = colours[row[span.first + static_cast<int>(i)]];
        sum[0] += span.weights[i] * colour.red;
        sum[1] += span.weights[i] * colour.green;
        sum[2] += span.weights[i] * colour.blue;
      }
      narrowed[static_cast<std::size_t>(y) * columns_ + c] = sum;
    }
  }
  cells.resize(static_cast<std::size_t>(columns_) * rows_);
  // The weights add up to 320 across and 200 down, so an area of one colour sums to 64,000 times
  // that colour and comes back exactly.
  const int total = kScreenWidth * kScreenHeight;
  for (int pixel_row = 0; pixel_row < 2 * rows_; ++pixel_row) {
    const Span& span = down_[pixel_row];
    for (int c = 0; c < columns_; ++c) {
      std::array<int, 3> sum{};
      for (std::size_t i = 0; i < span.weights.size(); ++i) {
        const std::array<int, 3>& part =
            narrowed[static_cast<std::size_t>(span.first + static_cast<int>(i)) * columns_ + c];
        for (int k = 0; k < 3; ++k) sum[k] += span.weights[i] * part[k];
      }
      // Adding half the total rounds to nearest instead of down.
      const Rgb colour{static_cast<std::uint8_t>((sum[0] + total / 2) / total),
                       static_cast<std::uint8_t>((sum[1] + total / 2) / total),
                       static_cast<std::uint8_t>((sum[2] + total / 2) / total)};
      Cell& cell = cells[static_cast<std::size_t>(pixel_row / 2) * columns_ + c];
      (pixel_row % 2 == 0 ? cell.upper : cell.lower) = colour;
    }
  }
}

int Nearest256(Rgb colour) {
  constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};
  const auto cube_index = [&](int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      // Strictly nearer, so a tie keeps the darker level: 115 goes to 95, not 135.
      if (std::abs(kCubeLevels[i] - value) < std::abs(kCubeLevels[best] - value)) best = i;
    }
    return best;
  };
  const int r = cube_index(colour.red);
  const int g = cube_index(colour.green);
  const int b = cube_index(colour.blue);
  const Rgb cube{static_cast<std::uint8_t>(kCubeLevels[r]), static_cast<std::uint8_t>(kCubeLevels[g]),
                 static_cast<std::uint8_t>(kCubeLevels[b])};
  // The grey ramp runs 8, 18, ..., 238.
  const int mean = (colour.red + colour.green + colour.blue) / 3;
  // The 5 rounds to the nearest step: mean 128 gives 125 / 10 = 12, level 128. Means from 243 up
  // would pass the ramp's end and are held at step 23.
  const int grey_step = std::clamp((mean - 8 + 5) / 10, 0, 23);
  const auto grey_level = static_cast<std::uint8_t>(8 + 10 * grey_step);
  const Rgb grey{grey_level, grey_level, grey_level};
  // A tie goes to the cube.
  if (Distance(colour, grey) < Distance(colour, cube)) return 232 + grey_step;
  return 16 + 36 * r + 6 * g + b;
}

}  // namespace platform
