/*
 * Schedules frames from a fixed start and decides for each whether it is shown or dropped to catch
 * up.
 */
#include "platform/live/frame_clock.h"

namespace platform {

void FrameClock::Start(Clock::time_point now) {
  started_ = true;
  start_ = now;
  frames_taken_ = 0;
}

FrameClock::Clock::time_point FrameClock::Due(std::int64_t frame) const {
  // Exact to the nanosecond: 1/70 s is not a whole number of them.
  return start_ + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::nanoseconds(frame * 1'000'000'000 / kFramesPerSecond));
}

FrameClock::Clock::time_point FrameClock::NextFrameDue() const { return Due(frames_taken_); }

FrameFate FrameClock::TakeFrame(Clock::time_point now) {
  const Clock::duration late = now - Due(frames_taken_);
  if (late > kStallLimit) {
    // After a long stall the schedule restarts with this frame as frame 0, due now, instead of
    // dropping all the missed ones.
    Start(now);
    frames_taken_ = 1;
    return FrameFate::kPresent;
  }
  ++frames_taken_;
  // A frame is dropped once its successor is due as well.
  return now < Due(frames_taken_) ? FrameFate::kPresent : FrameFate::kDrop;
}

}  // namespace platform
