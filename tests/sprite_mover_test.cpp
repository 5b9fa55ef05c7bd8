#include "promo/sprite_mover.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "promo/data/ball_image.h"
#include "tests/screen_fixture.h"

namespace promo_test {
namespace {

using promo::MoveSprite;
using promo::SpriteImage;

constexpr std::uint8_t kMarker = 7;  // Whatever was on the screen before the move.
const SpriteImage* const kBall = promo::kBallImage.data();

std::uint8_t BallPixel(int c, int r) { return promo::kBallImage[2 + r * 5 + c]; }

class MoveSpriteTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    FillSegment(kMarker);
  }
};

struct BallMove {
  const char* name;
  int dx, dy;                              // Old position minus new position.
  std::vector<std::pair<int, int>> erased;  // Old-image pixels (c, r) set to 0.
};

class BallMoveTest : public MoveSpriteTest, public ::testing::WithParamInterface<BallMove> {};

// Every pixel of the screen is either drawn with the ball, erased to 0, or left as it was.
TEST_P(BallMoveTest, DrawsTheBallAndErasesExactlyWhatItUncovers) {
  const BallMove& move = GetParam();
  constexpr int kNewX = 100, kNewY = 50;
  const int old_x = kNewX + move.dx, old_y = kNewY + move.dy;
  MoveSprite(static_cast<std::int16_t>(old_x), static_cast<std::int16_t>(old_y), kBall, kNewX, kNewY,
             kBall);

  std::set<std::pair<int, int>> erased;
  for (auto [c, r] : move.erased) erased.insert({old_x + c, old_y + r});
  int drawn = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int c = x - kNewX, r = y - kNewY;
      const bool in_new = c >= 0 && c < 5 && r >= 0 && r < 4 && BallPixel(c, r) != 0;
      if (in_new) {
        ++drawn;
        EXPECT_EQ(Pixel(x, y), BallPixel(c, r)) << "drawn pixel " << x << "," << y;
      } else if (erased.count({x, y})) {
        EXPECT_EQ(Pixel(x, y), 0) << "erased pixel " << x << "," << y;
      } else {
        EXPECT_EQ(Pixel(x, y), kMarker) << "untouched pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(drawn, 16);
  // The ball's transparent corners are never erased, so no erased pixel can be a corner.
  for (auto [c, r] : move.erased) EXPECT_NE(BallPixel(c, r), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, BallMoveTest,
    ::testing::Values(
        BallMove{"Unmoved", 0, 0, {}},
        BallMove{"OneRight", -1, 0, {{1, 0}, {0, 1}, {0, 2}, {1, 3}}},
        BallMove{"OneUp", 0, 1, {{0, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}}},
        BallMove{"FourRightOneDown", -4, -1,
                 {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
                  {0, 2}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
        BallMove{"NoOverlap", 5, 0,
                 {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
                  {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}}},
        BallMove{"NoOverlapBelow", 0, -4,
                 {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
                  {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}}}),
    [](const auto& test) { return std::string(test.param.name); });

// A single-pixel sprite shows where the draw limit falls.
struct LimitCase {
  int x, y;
  bool drawn;
};

class DrawLimitTest : public MoveSpriteTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DrawLimitTest, DrawsUpToOffset61440AndNoFurther) {
  const LimitCase& place = GetParam();
  constexpr std::array<SpriteImage, 3> kDot = {0, 0, 99};
  const auto x = static_cast<std::int16_t>(place.x), y = static_cast<std::int16_t>(place.y);
  MoveSprite(x, y, kDot.data(), x, y, kDot.data());
  const auto offset = static_cast<std::uint16_t>(320 * place.y + place.x);
  EXPECT_EQ(At(offset), place.drawn ? 99 : kMarker) << "offset " << offset;
}

INSTANTIATE_TEST_SUITE_P(Offsets, DrawLimitTest,
                         ::testing::Values(LimitCase{0, 192, true},     // 61,440 itself.
                                           LimitCase{319, 191, true},   // 61,439.
                                           LimitCase{1, 192, false},    // 61,441.
                                           LimitCase{160, 199, false},  // On screen, below the limit.
                                           LimitCase{0, -1, false},     // 65,216: wrapped.
                                           LimitCase{-1, 0, false}));   // 65,535: wrapped.

// Whether an old pixel is covered depends on the new image, not on whether the draw wrote it.
TEST_F(MoveSpriteTest, OldPixelUnderAHeldBackNewPixelKeepsItsColour) {
  // New ball at rows 189 to 192; its bottom row lies past the draw limit. The old ball, one row
  // lower, has its row 2 on screen row 192 too.
  MoveSprite(0, 190, kBall, 0, 189, kBall);
  EXPECT_EQ(Pixel(0, 192), 0);        // Under a transparent new corner: erased.
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(Pixel(x, 192), kMarker) << x;  // Covered, never drawn.
  EXPECT_EQ(Pixel(4, 192), 0);        // Under the other transparent corner: erased.
  EXPECT_EQ(Pixel(1, 193), 0);        // Old row 3, outside the new placement: erased.
}

TEST_F(MoveSpriteTest, EraseLooksAtTheNewImageWhenTheImagesDiffer) {
  constexpr std::array<SpriteImage, 5> kOld = {2, 0, 10, 20, 30};
  constexpr std::array<SpriteImage, 5> kNew = {2, 0, 40, 0, 50};
  MoveSprite(10, 10, kOld.data(), 10, 10, kNew.data());
  EXPECT_EQ(Pixel(10, 10), 40);
  EXPECT_EQ(Pixel(11, 10), 0);  // Old pixel under a transparent new one.
  EXPECT_EQ(Pixel(12, 10), 50);
  EXPECT_EQ(Pixel(13, 10), kMarker);
}

TEST_F(MoveSpriteTest, TakesTheSizeFromTheNewImageOnly) {
  std::array<SpriteImage, 22> old_image = promo::kBallImage;
  old_image[0] = old_image[1] = 0xFF;  // Never read.
  MoveSprite(99, 50, old_image.data(), 100, 50, kBall);
  EXPECT_EQ(Pixel(100, 50), 0);  // Old (1, 0), uncovered.
  EXPECT_EQ(Pixel(104, 50), kMarker);
  EXPECT_EQ(Pixel(105, 50), kMarker);
}

TEST_F(MoveSpriteTest, EraseThatWrapsStaysInsideTheSegment) {
  constexpr std::array<SpriteImage, 3> kDot = {0, 0, 99};
  MoveSprite(3, -1, kDot.data(), 100, 100, kDot.data());
  EXPECT_EQ(At(65216 + 3), 0);
  MoveSprite(100, 199, kBall, 100, 100, kBall);
  EXPECT_EQ(At(static_cast<std::uint16_t>(320 * 202 + 101)), 0);  // Row 3: past the screen, inside the segment.
}

}  // namespace
}  // namespace promo_test
