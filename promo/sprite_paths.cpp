#include "promo/sprite_paths.h"

#include "promo/data/path_tables.h"

namespace promo {

SpriteSlots sprite_slots;
std::int16_t path_phase;
const SpriteImage* sprite_image;

void UpdateSprites() {
  for (std::int16_t s = 0; s < kSpriteSlotCount; ++s) {
    sprite_slots.previous_x[s] = sprite_slots.current_x[s];
    sprite_slots.previous_y[s] = sprite_slots.current_y[s];
    std::int16_t k = static_cast<std::int16_t>(kSlotSpacing * s + path_phase);
    // The leading slots come round past entry 628 to entry 1, not 0: the path has always skipped
    // entry 0 for them, and stepping straight from 628 to 1 is part of how the balls move.
    if (k > kLastPathIndex) k = static_cast<std::int16_t>(k - kLastPathIndex);
    sprite_slots.current_x[s] = kPathX[k];
    sprite_slots.current_y[s] = kPathY[k];
    if (!sprite_slots.placed[s]) {
      sprite_slots.placed[s] = 1;
      sprite_slots.previous_x[s] = sprite_slots.current_x[s];
      sprite_slots.previous_y[s] = sprite_slots.current_y[s];
    }
    MoveSprite(sprite_slots.previous_x[s], sprite_slots.previous_y[s], sprite_image,
               sprite_slots.current_x[s], sprite_slots.current_y[s], sprite_image);
  }
  if (++path_phase > kLastPathIndex) path_phase = 0;
}

}  // namespace promo
