/*
 * Drives the frame clock with made-up moments, so the tests neither wait nor depend on how busy
 * the computer is. Each starts a clock at kStart, tells TakeFrame when a frame was handled, and
 * looks at the fate it returns or at the next due time. Due times follow from the start and the
 * frame number until a long stall sets a new base.
 */
#include "platform/live/frame_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

using platform::FrameClock;
using platform::FrameFate;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

const FrameClock::Clock::time_point kStart = FrameClock::Clock::time_point(std::chrono::hours(1));

nanoseconds Since(FrameClock::Clock::time_point when) { return when - kStart; }

TEST(FrameClockTest, KeepsSeventyFramesASecondWithoutDrift) {
  FrameClock clock;
  clock.Start(kStart);
  for (std::int64_t frame = 0; frame < 70 * 100; ++frame) {
    // Multiplying before dividing keeps the rounding under one nanosecond: frame 70 is due at
    // exactly 1,000,000,000, whereas seventy rounded periods of 14,285,714 would add up to
    // 999,999,980.
    ASSERT_EQ(Since(clock.NextFrameDue()), nanoseconds(frame * 1'000'000'000 / 70));
    // Taken a little late every time: the due times do not move.
    clock.TakeFrame(clock.NextFrameDue() + milliseconds(3));
  }
  EXPECT_EQ(Since(clock.NextFrameDue()), std::chrono::seconds(100));
}

TEST(FrameClockTest, DropsAFrameOnlyWhenTheNextIsAlreadyDue) {
  const nanoseconds period = FrameClock::kFramePeriod;
  const struct {
    const char* name;
    nanoseconds late;
    FrameFate fate;
  } kCases[] = {
      {"on time", nanoseconds(0), FrameFate::kPresent},
      {"within the frame", period - nanoseconds(1), FrameFate::kPresent},
      {"at the next frame", period, FrameFate::kDrop},
      {"several frames behind", milliseconds(200), FrameFate::kDrop},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    FrameClock clock;
    clock.Start(kStart);
    clock.TakeFrame(kStart);
    const FrameClock::Clock::time_point due = clock.NextFrameDue();
    EXPECT_EQ(clock.TakeFrame(due + c.late), c.fate);
    // Dropped or not, the frame after keeps its moment.
    EXPECT_EQ(Since(clock.NextFrameDue()), nanoseconds(2 * 1'000'000'000 / 70));
  }
}

TEST(FrameClockTest, StartsAgainAfterAStallInsteadOfRunningTheMissedFrames) {
  FrameClock clock;
  clock.Start(kStart);
  clock.TakeFrame(kStart);
  const FrameClock::Clock::time_point woken = clock.NextFrameDue() + std::chrono::seconds(5);
  // Five seconds is 350 frames, and the frame is still presented, while the 200 ms case above, 14
  // frames, is dropped. The limit for starting again lies between the two.
  EXPECT_EQ(clock.TakeFrame(woken), FrameFate::kPresent);
  EXPECT_EQ(clock.NextFrameDue() - woken, nanoseconds(1'000'000'000 / 70));
}

}  // namespace
