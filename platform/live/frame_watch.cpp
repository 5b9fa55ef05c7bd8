/*
 * Compares the PC's visible screen and DAC with the copy MarkFrame last took; with no copy yet, or
 * after Forget, it reports a change.
 */
#include "platform/live/frame_watch.h"

#include <algorithm>

namespace platform {

bool FrameWatch::ChangedSinceLastFrame() const {
  const EmulatedPc& pc = Pc();
  return !has_frame_ || !std::equal(screen_.begin(), screen_.end(), pc.screen_segment.begin()) ||
         pc.dac != dac_;
}

void FrameWatch::MarkFrame() {
  const EmulatedPc& pc = Pc();
  std::copy_n(pc.screen_segment.begin(), kScreenBytes, screen_.begin());
  dac_ = pc.dac;
  has_frame_ = true;
}

}  // namespace platform
