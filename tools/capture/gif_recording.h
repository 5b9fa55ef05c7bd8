// An animated GIF of the promo, built frame by frame in memory as the run goes on.
#ifndef PROMO_TOOLS_CAPTURE_GIF_RECORDING_H_
#define PROMO_TOOLS_CAPTURE_GIF_RECORDING_H_

#include <cstdint>
#include <span>
#include <vector>

#include "tools/capture/capture_options.h"
#include "tools/capture/scaled_picture.h"

struct GifFileType;

namespace capture {

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

// How long the frame with this number (counted from 0) is shown, in hundredths of a second: two
// steps at 70 steps a second are 2 6/7 hundredths, so 3,3,3,3,3,3,2 in turn. Players show delays
// under 2 as 10, so the rounding never goes below 2.
int FrameDelay(std::uint64_t frame);

// A looping GIF with one global palette. Every frame after the first stores only the rectangle
// that changed, with the pixels in it that did not change as a transparent index, which keeps a
// frame where little moves to little more than its header.
class GifRecording {
 public:
  // `dac`: the 768 palette bytes as the DAC holds them (6-bit levels). `aspect` sets the pixel
  // shape in the header.
  GifRecording(int width, int height, std::span<const std::uint8_t> dac, Aspect aspect);
  GifRecording(const GifRecording&) = delete;
  GifRecording& operator=(const GifRecording&) = delete;
  ~GifRecording();

  // Adds `picture`, of the size given at the start, shown for `delay` hundredths of a second.
  void AddFrame(const Picture& picture, int delay);

  // Ends the file and hands over its bytes; empty if giflib failed at any point.
  std::vector<std::uint8_t> Finish();

 private:
  void Fail();
  // Puts the pixels of `changed` in rectangle_, those that did not change as transparent_; false
  // if a changed pixel has that index, which then cannot stand for "as it was".
  bool FillRectangle(const Picture& picture, const Rectangle& changed);
  // An index that no changed pixel of `changed` has, or NO_TRANSPARENT_COLOR if they have all 256.
  int UnusedIndex(const Picture& picture, const Rectangle& changed) const;

  GifFileType* gif_ = nullptr;
  std::vector<std::uint8_t> bytes_;
  Picture previous_;  // Empty before the first frame.
  int transparent_ = -1;  // giflib's NO_TRANSPARENT_COLOR: none.
  std::vector<std::uint8_t> rectangle_;
};

}  // namespace capture

#endif  // PROMO_TOOLS_CAPTURE_GIF_RECORDING_H_
