/*
 * Runs the whole promo headless and checks its pictures, its palette, its message cursor and the
 * way it ends. A run is ended by a keystroke queued at a chosen keyboard test, mostly through
 * RunPromoFor, whose watch callback sees the machine between two ColumnSteps. The screen and
 * promo::message_cursor are shared state that later steps overwrite, so the callbacks copy what
 * the checks need after the run.
 */
#include "promo/run_promo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/emulated/vga_default_palette.h"
#include "promo/scroll_band.h"
#include "tests/promo_run.h"

namespace promo_test {
namespace {

using platform::Pc;
using platform::VideoMode;

using Screen = std::array<std::uint8_t, 64000>;

Screen CurrentScreen() {
  Screen screen;
  std::copy_n(Pc().screen_segment.begin(), screen.size(), screen.begin());
  return screen;
}

// The band is the ten rows 188 to 197; the second offset, the start of row 198, is exclusive.
bool BandBlank(const Screen& screen) {
  return std::all_of(screen.begin() + 320 * 188, screen.begin() + 320 * 198,
                     [](std::uint8_t pixel) { return pixel == 0; });
}

TEST(RunPromoTest, AKeystrokeQueuedAtStartEndsItBeforeAnythingIsDrawn) {
  const platform::HeadlessRun run = platform::RunHeadless(promo::RunPromo, [](std::uint64_t test) {
    if (test == 0) Pc().keystrokes.Push(0x011B);  // Escape, but any key will do.
  });
  EXPECT_EQ(run.exit_code, 0);
  // A single test means that the first look at the keyboard found the key, so no ColumnStep was
  // opened.
  EXPECT_EQ(run.key_tests, 1u);
  EXPECT_EQ(run.modes_set, (std::vector{VideoMode::kGraphics320x200, VideoMode::kText80x25}));
  ASSERT_TRUE(run.last_graphics_frame);
  EXPECT_TRUE(std::all_of(run.last_graphics_frame->screen.begin(), run.last_graphics_frame->screen.end(),
                          [](std::uint8_t pixel) { return pixel == 0; }));
  EXPECT_EQ(Pc().keystrokes.Size(), 1);
  EXPECT_EQ(Pc().keystrokes.Peek(), 0x011B);
}

TEST(RunPromoTest, PaletteGetsTheGreyRampAndKeepsTheModesColoursBelowIt) {
  const platform::HeadlessRun run = RunPromoFor(0);
  ASSERT_TRUE(run.last_graphics_frame);
  const auto& palette = run.last_graphics_frame->palette;
  for (int i = 0; i < 192 * 3; ++i) ASSERT_EQ(palette[i], platform::kVgaDefaultPalette[i]) << i / 3;
  for (int i = 192; i < 256; ++i) {
    // Entry 192 gives 64 % 64 = 0, entry 193 gives 63, and the level then falls by one an entry
    // down to 1 at entry 255.
    const int level = (256 - i) % 64;
    for (int component = 0; component < 3; ++component) {
      EXPECT_EQ(palette[3 * i + component], level) << "entry " << i;
    }
  }
  EXPECT_EQ(palette[3 * 193], 63);
  EXPECT_EQ(palette[3 * 255], 1);
}

// A keystroke queued while a ColumnStep runs is seen at the next test: that step, and the
// AdvanceMessage after a character's ninth step, complete, and nothing more is drawn.
TEST(RunPromoTest, AKeystrokeIsSeenAtTheFirstTestAfterItsStepAndLeftQueued) {
  struct Case {
    std::uint64_t steps;
    promo::MessageCursor cursor_after;
  };
  // Eight steps leave the first character unfinished, and the ninth moves the cursor on. Text 0
  // ends after 208 * 9 = 1872 steps, and both texts after (208 + 247) * 9 = 4095, which brings the
  // cursor back to the start.
  for (const Case& c : {Case{1, {0, 1}}, Case{8, {0, 1}}, Case{9, {0, 2}}, Case{10, {0, 2}},
                        Case{1872, {1, 1}}, Case{4095, {0, 1}}}) {
    const platform::HeadlessRun run = RunPromoFor(c.steps);
    EXPECT_EQ(run.exit_code, 0);
    // Tests are numbered from 0, so the one that finds the key adds one to the count.
    EXPECT_EQ(run.key_tests, promo::FirstKeyTestAfter(c.steps) + 1) << c.steps;
    EXPECT_EQ(promo::message_cursor.text, c.cursor_after.text) << c.steps;
    EXPECT_EQ(promo::message_cursor.index, c.cursor_after.index) << c.steps;
    EXPECT_EQ(Pc().keystrokes.Size(), 1);
    EXPECT_EQ(run.modes_set.back(), VideoMode::kText80x25);
  }
}

TEST(RunPromoTest, EachStepFeedsTheCursorsCharacter) {
  std::map<std::uint64_t, promo::MessageCursor> cursor_at;
  // The callback comes before the step it announces, so the cursor is filed under the number of
  // the step about to use it.
  RunPromoFor(1880, [&](std::uint64_t steps_done) { cursor_at[steps_done + 1] = promo::message_cursor; });
  EXPECT_EQ(cursor_at[1].text, 0);
  EXPECT_EQ(cursor_at[1].index, 1);
  EXPECT_EQ(cursor_at[9].index, 1);
  EXPECT_EQ(cursor_at[10].index, 2);
  EXPECT_EQ(cursor_at[1872].index, 208);
  EXPECT_EQ(cursor_at[1873].text, 1);  // No columns added at the change of text.
  EXPECT_EQ(cursor_at[1873].index, 1);
}

TEST(RunPromoTest, TheMessageShowsFromStep38AsAColumnTwoPixelsWide) {
  std::vector<Screen> screens;  // After 0, 1, 2, ... steps.
  RunPromoFor(400, [&](std::uint64_t) { screens.push_back(CurrentScreen()); });
  // The test that queues the key also calls the callback first, which gives the picture after step
  // 400. A run whose length is a multiple of nine would end at a test the callback skips and lack
  // its last picture.
  ASSERT_EQ(screens.size(), 401u);
  // Four leading spaces take 36 steps and step 37 feeds the blank column 0 of the first letter, so
  // step 38 feeds the first column that can be lit.
  for (int step = 0; step <= 37; ++step) EXPECT_TRUE(BandBlank(screens[step])) << step;
  bool lit = false;
  for (int x = 0; x < 320; ++x) {
    for (int y = 188; y < 198; ++y) {
      const bool pixel = screens[38][320 * y + x] != 0;
      if (x < 318) {
        EXPECT_FALSE(pixel) << x << "," << y;
      }
      lit |= pixel;
    }
  }
  EXPECT_TRUE(lit);
  for (int step = 38; step <= 400; ++step) {
    for (int y = 188; y < 198; ++y) {
      // The shift copies column 319 into 318 and leaves 319 as it was, so the newest column stands
      // twice until the next one replaces it.
      ASSERT_EQ(screens[step][320 * y + 318], screens[step][320 * y + 319]) << step << "," << y;
    }
  }
  // The column fed at step 38 has moved on one pixel by step 39 and stands alone.
  for (int y = 188; y < 198; ++y) EXPECT_EQ(screens[39][320 * y + 317], screens[38][320 * y + 318]);
}

TEST(RunPromoTest, TheBandEmptiesBetweenTheEndOfTheMessageAndItsStart) {
  std::map<std::uint64_t, bool> blank;
  RunPromoFor(4095 + 40, [&](std::uint64_t steps_done) {
    if (steps_done >= 4095 - 10) blank[steps_done] = BandBlank(CurrentScreen());
  });
  int blank_run = 0;
  // The 32 spaces that end text 1, the four that open text 0 and one blank glyph column make 36 *
  // 9 + 1 = 325 blank columns. That is barely more than the 320 pixels of the band, so it is empty
  // for a few steps only.
  for (std::uint64_t step = 4095 - 10; step <= 4095 + 37; ++step) blank_run += blank[step] ? 1 : 0;
  EXPECT_GE(blank_run, 6);
  EXPECT_TRUE(blank[4095 + 37]);
  EXPECT_FALSE(blank[4095 + 38]);  // Text 0 comes round again exactly as it first entered.
}

// The screen repeats after the least common multiple of the message's period (4,095 steps) and
// the balls' (629), and neither part repeats any sooner.
TEST(RunPromoTest, TheWholeScreenRepeatsAfter2575755StepsAndNoPartSooner) {
  constexpr std::uint64_t kMessagePeriod = 4095, kPathPeriod = 629;
  // 4095 is 3 * 3 * 5 * 7 * 13 and 629 is 17 * 37; with no common factor, their least common
  // multiple is their product.
  constexpr std::uint64_t kWholePeriod = kMessagePeriod * kPathPeriod;
  constexpr std::uint64_t kStart = 5000;  // The band has long been full.
  std::vector<std::uint64_t> wanted = {kStart, kStart + kWholePeriod, kStart + kMessagePeriod,
                                       kStart + kPathPeriod};
  // A shorter period would have to divide the full one, and so would also divide the full one over
  // one of its primes. Ruling out 1365, 819, 585 and 315 steps therefore rules out all shorter
  // ones for the message, as 37 and 17 do for the balls.
  for (std::uint64_t prime : {3, 5, 7, 13}) wanted.push_back(kStart + kMessagePeriod / prime);
  for (std::uint64_t prime : {17, 37}) wanted.push_back(kStart + kPathPeriod / prime);
  std::map<std::uint64_t, Screen> at;
  RunPromoFor(kStart + kWholePeriod, [&](std::uint64_t steps_done) {
    // Keeping only the wanted pictures matters: at 64,000 bytes each, the more than 2.5 million of
    // this run would take some 165 GB.
    if (std::find(wanted.begin(), wanted.end(), steps_done) != wanted.end()) at[steps_done] = CurrentScreen();
  });
  auto band = [](const Screen& s) { return std::vector(s.begin() + 320 * 188, s.begin() + 320 * 198); };
  auto balls = [](const Screen& s) { return std::vector(s.begin(), s.begin() + 320 * 188); };
  // Indexing the map with a step that was not recorded would quietly add an all-zero picture, so
  // each step compared below must also be in wanted.
  const Screen& first = at[kStart];
  EXPECT_TRUE(first == at[kStart + kWholePeriod]);
  EXPECT_TRUE(band(first) == band(at[kStart + kMessagePeriod]));
  EXPECT_TRUE(balls(first) == balls(at[kStart + kPathPeriod]));
  for (std::uint64_t prime : {3, 5, 7, 13}) {
    EXPECT_FALSE(band(first) == band(at[kStart + kMessagePeriod / prime])) << prime;
  }
  for (std::uint64_t prime : {17, 37}) {
    EXPECT_FALSE(balls(first) == balls(at[kStart + kPathPeriod / prime])) << prime;
  }
}

TEST(FirstKeyTestAfterTest, CountsTheExtraTestAfterEachCharacter) {
  // Tests 0 to 8 open steps 1 to 9, test 9 follows AdvanceMessage, test 10 opens step 10.
  const std::pair<std::uint64_t, std::uint64_t> kCases[] = {{0, 0}, {1, 1}, {8, 8}, {9, 9},
                                                            {10, 11}, {18, 19}, {19, 21}};
  // Each character completed before the last step adds one test: 19 steps have two behind them,
  // giving 19 + 2 = 21, while 9 steps still give 9.
  for (auto [steps, test] : kCases) EXPECT_EQ(promo::FirstKeyTestAfter(steps), test) << steps;
}

}  // namespace
}  // namespace promo_test
