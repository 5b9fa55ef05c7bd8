#include "promo/sprite_mover.h"

#include "platform/platform.h"

namespace promo {
namespace {

using platform::ScreenOffset;

constexpr ScreenOffset OffsetOf(std::int16_t x, std::int16_t y) {
  return static_cast<ScreenOffset>(platform::kScreenWidth * y + x);
}

}  // namespace

void MoveSprite(std::int16_t old_x, std::int16_t old_y, const SpriteImage* old_image,
                std::int16_t new_x, std::int16_t new_y, const SpriteImage* new_image) {
  platform::ScreenByte* const screen = platform::FrameBuffer();
  const std::int16_t width = static_cast<std::int16_t>(new_image[0] + 1);
  const std::int16_t height = static_cast<std::int16_t>(new_image[1] + 1);
  const SpriteImage* const new_pixels = new_image + 2;
  const SpriteImage* const old_pixels = old_image + 2;
  const ScreenOffset row_advance = static_cast<ScreenOffset>(platform::kScreenWidth - width);

  // Draw first, so that a pixel covered by both placements goes straight from the old colour to
  // the new one and is never seen as background.
  ScreenOffset offset = OffsetOf(new_x, new_y);
  const SpriteImage* pixel = new_pixels;
  for (std::int16_t r = 0; r < height; ++r, offset = static_cast<ScreenOffset>(offset + row_advance)) {
    for (std::int16_t c = 0; c < width; ++c, ++pixel, ++offset) {
      if (*pixel != 0 && offset <= kSpriteDrawLimit) screen[offset] = *pixel;
    }
  }

  // Old pixel (c, r) lies on new pixel (c + dx, r + dy). Whether it is covered is a question about
  // the new image, not about what the draw wrote: a new pixel held back by the draw limit still
  // keeps the old one from being erased.
  const std::int16_t dx = static_cast<std::int16_t>(old_x - new_x);
  const std::int16_t dy = static_cast<std::int16_t>(old_y - new_y);
  offset = OffsetOf(old_x, old_y);
  pixel = old_pixels;
  for (std::int16_t r = 0; r < height; ++r, offset = static_cast<ScreenOffset>(offset + row_advance)) {
    const std::int16_t under_r = static_cast<std::int16_t>(r + dy);
    const bool row_overlaps = under_r >= 0 && under_r < height;
    for (std::int16_t c = 0; c < width; ++c, ++pixel, ++offset) {
      if (*pixel == 0) continue;
      const std::int16_t under_c = static_cast<std::int16_t>(c + dx);
      if (row_overlaps && under_c >= 0 && under_c < width &&
          new_pixels[under_r * width + under_c] != 0) {
        continue;
      }
      screen[offset] = 0;
    }
  }
}

}  // namespace promo
