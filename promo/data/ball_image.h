#ifndef PROMO_PROMO_DATA_BALL_IMAGE_H_
#define PROMO_PROMO_DATA_BALL_IMAGE_H_

#include <array>

#include "promo/sprite_mover.h"

namespace promo {

// The one sprite of the program: a 5 x 4 ball in three greys of the ramp, its corners transparent.
extern const std::array<SpriteImage, 2 + 5 * 4> kBallImage;

}  // namespace promo

#endif  // PROMO_PROMO_DATA_BALL_IMAGE_H_
