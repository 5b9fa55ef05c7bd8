// The screen as the picture files show it: scaled by a whole number, and at 4:3 if asked.
#ifndef PROMO_TOOLS_CAPTURE_SCALED_PICTURE_H_
#define PROMO_TOOLS_CAPTURE_SCALED_PICTURE_H_

#include <cstdint>
#include <span>
#include <vector>

#include "tools/capture/capture_options.h"

namespace capture {

// Palette indexes, row after row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The picture size for a scale and an aspect: 320K x 200K, or 320K x 240K at 4:3.
int PictureWidth(int scale);
int PictureHeight(int scale, Aspect aspect);

// Draws the 64,000 screen bytes into `picture`, sized by PictureWidth and PictureHeight, by nearest
// neighbour: each screen pixel `scale` times across; down, `scale` times, or at 4:3 each picture
// row from the screen row under its centre (6K/5 rows each, exactly so where K is a multiple of 5).
void ScaleScreen(std::span<const std::uint8_t> screen, int scale, Aspect aspect, Picture& picture);

}  // namespace capture

#endif  // PROMO_TOOLS_CAPTURE_SCALED_PICTURE_H_
