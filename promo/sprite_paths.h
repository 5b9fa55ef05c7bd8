// Eleven balls following one another round the path, each 17 entries ahead of the one before.
#ifndef PROMO_PROMO_SPRITE_PATHS_H_
#define PROMO_PROMO_SPRITE_PATHS_H_

#include <cstdint>

#include "promo/sprite_mover.h"

namespace promo {

inline constexpr int kSpriteSlotCount = 11;
inline constexpr std::int16_t kSlotSpacing = 17;   // Path entries between one ball and the next.
inline constexpr std::int16_t kLastPathIndex = 628;

// The balls' state, slot by slot. The coordinates mean nothing until a slot is first placed.
struct SpriteSlots {
  std::int16_t previous_x[kSpriteSlotCount];
  std::int16_t previous_y[kSpriteSlotCount];
  std::int16_t current_x[kSpriteSlotCount];
  std::int16_t current_y[kSpriteSlotCount];
  std::uint8_t placed[kSpriteSlotCount];  // 0 until the ball has been drawn once, then 1.
};

// Set by the program's start-up, then changed only by UpdateSprites.
extern SpriteSlots sprite_slots;
extern std::int16_t path_phase;                 // Slot 0's path index, 0 to 628.
extern const SpriteImage* sprite_image;         // Drawn by every slot.

// Moves every slot one path entry on, drawing each through MoveSprite before the next slot is
// handled, then advances the phase.
void UpdateSprites();

}  // namespace promo

#endif  // PROMO_PROMO_SPRITE_PATHS_H_
