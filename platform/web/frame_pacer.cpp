#include "platform/web/frame_pacer.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kStepMs = 1000.0 / kColumnStepsPerSecond;

}  // namespace

void FramePacer::Start(double clock_ms) { origin_ms_ = clock_ms; }

std::int64_t FramePacer::StepsDue(double clock_ms) const {
  if (clock_ms < origin_ms_) return 0;
  // Steps fall due half a step after the frames of a display that runs at the mode's own rate, so
  // that such a display, with its jitter, still gets one step a frame.
  return static_cast<std::int64_t>(std::floor((clock_ms - origin_ms_) / kStepMs + 0.5)) + 1;
}

void FramePacer::Resume(double clock_ms, std::int64_t steps_run) {
  origin_ms_ = clock_ms - static_cast<double>(steps_run - 1) * kStepMs;
}

}  // namespace platform
