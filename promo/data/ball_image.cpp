#include "promo/data/ball_image.h"

namespace promo {

const std::array<SpriteImage, 2 + 5 * 4> kBallImage = {
    4,   3,                      // Width - 1, height - 1.
    0,   216, 216, 216, 0,       //
    216, 216, 229, 237, 216,     // The highlight, up and to the right.
    216, 216, 216, 229, 216,     //
    0,   216, 216, 216, 0,       //
};

}  // namespace promo
