/*
 * Checks the emulated machine: its fifteen-place keystroke queue, the state that a change to
 * graphics mode leaves behind, the width of the colour registers, and the keyboard test. The queue
 * is tested on an object of its own, while the other tests share the one machine behind Pc(),
 * which the fixture powers on before each of them.
 */
#include "platform/emulated/emulated_pc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/emulated/keystroke_queue.h"
#include "platform/emulated/vga_default_palette.h"
#include "tests/screen_fixture.h"

namespace promo_test {
namespace {

using platform::KeystrokeQueue;
using platform::Pc;

TEST(KeystrokeQueueTest, HoldsFifteenInOrderAndRefusesTheSixteenth) {
  KeystrokeQueue queue;
  for (platform::Keystroke key = 1; key <= 15; ++key) EXPECT_TRUE(queue.Push(key)) << key;
  EXPECT_FALSE(queue.Push(16));
  EXPECT_EQ(queue.Size(), 15);
  EXPECT_EQ(queue.Peek(), 1);
  EXPECT_EQ(queue.Peek(), 1);  // Looking takes nothing.
  for (platform::Keystroke key = 1; key <= 15; ++key) EXPECT_EQ(queue.Take(), key);
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Take(), std::nullopt);
  // Round the ring again.
  for (platform::Keystroke key = 20; key < 30; ++key) queue.Push(key);
  // Fifteen entries have already passed through, so these ten are stored across the ring's end.
  // Ten pushed and one taken leave nine.
  EXPECT_EQ(queue.Take(), 20);
  EXPECT_EQ(queue.Size(), 9);
}

class EmulatedPcTest : public ScreenTest {};

TEST_F(EmulatedPcTest, Mode13hClearsTheWholeSegmentAndLoadsTheBiosPalette) {
  // The screen and palette are spoilt first; on a machine that starts blank, a mode change that
  // did nothing could otherwise pass.
  FillSegment(9);
  Pc().dac.fill(5);
  platform::SetVideoMode(platform::VideoMode::kGraphics320x200);
  EXPECT_TRUE(std::all_of(Pc().screen_segment.begin(), Pc().screen_segment.end(),
                          [](std::uint8_t pixel) { return pixel == 0; }));
  EXPECT_EQ(Pc().dac, platform::kVgaDefaultPalette);
  // Spot checks against the BIOS's table: the sixteen colours, the grey ramp, the hue blocks, black.
  const std::array<int, 4> kEntries[] = {
      {0, 0, 0, 0}, {6, 42, 21, 0}, {15, 63, 63, 63}, {17, 5, 5, 5}, {31, 63, 63, 63},
      {32, 0, 0, 63}, {104, 0, 0, 28}, {247, 11, 12, 16}, {248, 0, 0, 0}, {255, 0, 0, 0}};
  for (const auto& [entry, red, green, blue] : kEntries) {
    EXPECT_EQ(Pc().dac[3 * entry], red) << entry;
    EXPECT_EQ(Pc().dac[3 * entry + 1], green) << entry;
    EXPECT_EQ(Pc().dac[3 * entry + 2], blue) << entry;
  }
}

TEST_F(EmulatedPcTest, DacKeepsTheLowSixBitsOfEachByteWritten) {
  // Only the value modulo 64 survives: 0xFF gives 63, 0x40 gives 0, 0xC1 gives 1. Entries 254 and
  // 255 also put the block right at the end of the 256.
  std::array<std::uint8_t, 6> colours = {0xFF, 0x40, 0xC1, 0x3F, 0x00, 0x80};
  platform::WriteDacBlock(254, 2, colours.data());
  std::array<std::uint8_t, 6> read{};
  platform::ReadDacBlock(254, 2, read.data());
  EXPECT_EQ(read, (std::array<std::uint8_t, 6>{63, 0, 1, 63, 0, 0}));
}

TEST_F(EmulatedPcTest, KeyWaitingLooksWithoutTaking) {
  EXPECT_FALSE(platform::KeyWaiting());
  Pc().keystrokes.Push(0x1E61);
  EXPECT_TRUE(platform::KeyWaiting());
  EXPECT_TRUE(platform::KeyWaiting());
  EXPECT_EQ(Pc().keystrokes.Take(), 0x1E61);
}

}  // namespace
}  // namespace promo_test
