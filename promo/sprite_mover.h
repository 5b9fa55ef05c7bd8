// Moving a small bitmap across the screen with nothing saved from underneath it: the background is
// colour 0, so whatever a sprite uncovers goes back to 0.
#ifndef PROMO_PROMO_SPRITE_MOVER_H_
#define PROMO_PROMO_SPRITE_MOVER_H_

#include <cstdint>

namespace promo {

// A SpriteImage is a read-only block of bytes: width - 1 (0 to 127), height - 1 (0 to 254), then the
// width x height pixels row by row from the top, each row from the left. 0 is transparent: it is not
// drawn, covers nothing, and is never erased. A `const SpriteImage*` points at the first byte.
using SpriteImage = std::uint8_t;

// No sprite pixel is drawn beyond this offset, the first pixel of row 192; the erase has no limit.
inline constexpr std::uint16_t kSpriteDrawLimit = 61440;

// Draws new_image at (new_x, new_y), then sets to 0 every non-transparent pixel of old_image at
// (old_x, old_y) that no non-transparent pixel of new_image covers. Both images have the size given
// by new_image's first two bytes. Positions are top-left corners; pixel offsets wrap modulo 65,536
// and are not clipped at the screen's edges. For a first placement pass the new position as the old.
void MoveSprite(std::int16_t old_x, std::int16_t old_y, const SpriteImage* old_image,
                std::int16_t new_x, std::int16_t new_y, const SpriteImage* new_image);

}  // namespace promo

#endif  // PROMO_PROMO_SPRITE_MOVER_H_
