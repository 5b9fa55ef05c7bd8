/*
 * Checks the path tables against their formula, then runs UpdateSprites and compares the positions
 * and pixels of the eleven slots with worked-out values. One update moves slot s to entry
 * path_phase + 17s, less 628 when that passes 628, and then advances the phase, which runs from 0
 * to 628. The pixel tests lean on colour 0 meaning erased, since a ball draws only its non-zero
 * pixels.
 */
#include "promo/sprite_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "promo/data/ball_image.h"
#include "promo/data/path_tables.h"
#include "tests/screen_fixture.h"

namespace promo_test {
namespace {

using promo::kPathX;
using promo::kPathY;
using promo::sprite_slots;

TEST(PathTableTest, EveryEntryFollowsTheRuleSaveTheTwoExceptions) {
  for (int i = 0; i < promo::kPathLength; ++i) {
    int x = static_cast<int>(160 + 77.5 * (std::sin(0.02 * i) + std::sin(0.04 * i)));
    const int y = static_cast<int>(70 + 51 * std::sin(0.008 * i) + 51 * std::sin(0.012 * i));
    if (i == 536) x = 125;  // The rule gives 126.008...
    if (i == 624) x = 140;  // The rule gives 139.993...
    EXPECT_EQ(kPathX[i], x) << i;
    EXPECT_EQ(kPathY[i], y) << i;
  }
  // Truncated, not rounded.
  EXPECT_EQ(kPathX[39], 291);
  // The formula gives about 291.9996 and 7.997 for these two, so rounding would make them 292 and
  // 8.
  EXPECT_EQ(kPathY[445], 7);
}

class UpdateSpritesTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // These globals outlive a test, so they are reset here. With placed at 0, a slot's first
    // update has no old ball to erase.
    promo::sprite_image = promo::kBallImage.data();
    for (std::uint8_t& placed : sprite_slots.placed) placed = 0;
    promo::path_phase = 0;
  }

  static void Update(int times) {
    for (int i = 0; i < times; ++i) promo::UpdateSprites();
  }

  static std::pair<int, int> Position(int slot) {
    return {sprite_slots.current_x[slot], sprite_slots.current_y[slot]};
  }

  // Whether every non-transparent pixel of the slot's ball is on the screen in some colour.
  static bool Whole(int slot) {
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 5; ++c) {
        // A pixel that another ball has painted over still counts as present; only an erase leaves
        // 0 here.
        if (promo::kBallImage[2 + r * 5 + c] != 0 &&
            Pixel(sprite_slots.current_x[slot] + c, sprite_slots.current_y[slot] + r) == 0) {
          return false;
        }
      }
    }
    return true;
  }
};

TEST_F(UpdateSpritesTest, FirstUpdateDrawsEveryBallWholeAndErasesNothing) {
  FillSegment(7);
  // Were these taken as old positions, the update would write zeros near (3, 3) and the scan of
  // the segment below would find them.
  for (int s = 0; s < 11; ++s) sprite_slots.current_x[s] = sprite_slots.current_y[s] = 3;  // Stale.
  Update(1);
  const std::pair<int, int> kFirst[11] = {{160, 70},  {234, 87},  {284, 103}, {295, 119},
                                          {267, 133}, {217, 145}, {166, 155}, {136, 162},
                                          {133, 166}, {153, 167}, {178, 165}};
  for (int s = 0; s < 11; ++s) EXPECT_EQ(Position(s), kFirst[s]) << s;
  for (int offset = 0; offset < 65536; ++offset) {
    ASSERT_NE(At(static_cast<std::uint16_t>(offset)), 0) << offset;
  }
  EXPECT_EQ(promo::path_phase, 1);
}

TEST_F(UpdateSpritesTest, PhaseWrapsAfter628AndOnlySlotZeroVisitsEntryZero) {
  Update(629);  // The last of these ran with phase 628.
  EXPECT_EQ(promo::path_phase, 0);
  EXPECT_EQ(Position(0), std::make_pair(158, 69));
  std::pair<int, int> before[11];
  for (int s = 0; s < 11; ++s) before[s] = Position(s);
  Update(1);
  EXPECT_EQ(Position(0), std::make_pair(160, 70));
  for (int s = 1; s < 11; ++s) EXPECT_EQ(Position(s), before[s]) << s;  // Entry 17s twice.
  EXPECT_EQ(Position(1), std::make_pair(234, 87));
}

TEST_F(UpdateSpritesTest, LeadingSlotsStepFromEntry628StraightToEntry1) {
  Update(578);  // Phase 577 last: slot 3 stood on entry 628.
  EXPECT_EQ(Position(3), std::make_pair(158, 69));
  Update(1);
  // Phase 578 puts slot 3 at 578 + 51 = 629, which becomes 629 - 628 = 1.
  EXPECT_EQ(Position(3), std::make_pair(164, 71));  // Entry 1, not entry 0 at (160, 70).
}

TEST_F(UpdateSpritesTest, ALaterSlotsEraseClearsAnEarlierBallUntilItIsDrawnAgain) {
  Update(283);  // The last of these ran with phase 282.
  EXPECT_EQ(Position(9), std::make_pair(134, 8));
  EXPECT_EQ(Position(10), std::make_pair(135, 8));
  // Slot 10 has just moved from (134, 8), where slot 9 now stands, to (135, 8). Its erase clears
  // the four pixels its new ball leaves bare, and slot 9 was drawn before it.
  for (auto [x, y] : {std::pair{134, 9}, {134, 10}, {135, 8}, {135, 11}}) {
    EXPECT_EQ(Pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_FALSE(Whole(9));
  Update(1);
  EXPECT_TRUE(Whole(9));
}

TEST_F(UpdateSpritesTest, SixtyEightStepsOfACycleEndWithABallMissingPixels) {
  // A whole cycle first, so that the counted one starts at phase 0 with old balls on the screen to
  // erase.
  Update(629);
  int broken_steps = 0;
  for (int step = 0; step < 629; ++step) {
    Update(1);
    bool broken = false;
    for (int s = 0; s < 11; ++s) broken |= !Whole(s);
    broken_steps += broken ? 1 : 0;
  }
  EXPECT_EQ(broken_steps, 68);
}

TEST_F(UpdateSpritesTest, BallsStayInTheirAreaAboveTheBand) {
  for (int step = 0; step < 2 * 629; ++step) {
    Update(1);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (Pixel(x, y) != 0) {
          // The ball is 5 by 4 pixels, so the largest path y of 167 reaches row 167 + 3 = 170.
          ASSERT_TRUE(x >= 23 && x <= 300 && y >= 7 && y <= 170) << x << "," << y;
        }
      }
    }
  }
  for (int offset = 64000; offset < 65536; ++offset) ASSERT_EQ(At(static_cast<std::uint16_t>(offset)), 0);
}

}  // namespace
}  // namespace promo_test
