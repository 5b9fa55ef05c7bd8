/*
 * Enlarges the 320 x 200 screen into a picture by repeating pixels, with 240 rows per unit of
 * scale at 4:3. ScaleScreen works down the picture, finds the screen row for each picture row, and
 * draws it or copies the row above.
 */
#include "tools/capture/scaled_picture.h"

#include <algorithm>
#include <cstddef>

#include "platform/platform.h"

namespace capture {
namespace {

// At 4:3 the 200 rows take the height of 240.
constexpr int kFourByThreeHeight = 240;

}  // namespace

int PictureWidth(int scale) { return platform::kScreenWidth * scale; }

int PictureHeight(int scale, Aspect aspect) {
  return (aspect == Aspect::kFourByThree ? kFourByThreeHeight : platform::kScreenHeight) * scale;
}

void ScaleScreen(std::span<const std::uint8_t> screen, int scale, Aspect aspect, Picture& picture) {
  picture.width = PictureWidth(scale);
  picture.height = PictureHeight(scale, aspect);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  const auto width = static_cast<std::size_t>(picture.width);
  // Matches no screen row, so the first picture row is always drawn and the copy from the row
  // above never reaches before the buffer.
  int drawn_screen_row = -1;
  for (int y = 0; y < picture.height; ++y) {
    // The centre of picture row y, (y + 1/2) / height of the screen's height, in whole numbers.
    const int screen_row = (2 * y + 1) * platform::kScreenHeight / (2 * picture.height);
    std::uint8_t* row = picture.pixels.data() + y * width;
    // At 4:3 and scale 1, picture rows 0 to 5 map to screen rows 0, 1, 2, 2, 3, 4, so row 3 is
    // copied from row 2.
    if (screen_row == drawn_screen_row) {
      std::copy_n(row - width, width, row);
      continue;
    }
    const std::uint8_t* source = screen.data() + screen_row * platform::kScreenWidth;
    if (scale == 1) {
      std::copy_n(source, platform::kScreenWidth, row);
    } else {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        for (int copy = 0; copy < scale; ++copy) row[x * scale + copy] = source[x];
      }
    }
    drawn_screen_row = screen_row;
  }
}

}  // namespace capture
