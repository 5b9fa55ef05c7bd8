#include "platform/window/picture_fit.h"

#include <algorithm>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
constexpr int kShownHeight = 240;  // The 200 rows shown as tall as 240 square pixels would be.
constexpr int kLargestFirstMultiple = 3;

}  // namespace

PictureFit FitPicture(int output_width, int output_height) {
  PictureFit fit;
  if (output_width <= 0 || output_height <= 0) return fit;
  if (output_width * kAspectHeight > output_height * kAspectWidth) {
    fit.height = output_height;
    fit.width = output_height * kAspectWidth / kAspectHeight;
  } else {
    fit.width = output_width;
    fit.height = output_width * kAspectHeight / kAspectWidth;
  }
  fit.width = std::max(fit.width, 1);
  fit.height = std::max(fit.height, 1);
  fit.x = (output_width - fit.width) / 2;
  fit.y = (output_height - fit.height) / 2;
  // Whole multiples no larger than the rectangle, so that the smooth fit enlarges by less than twice
  // (it shrinks only a window smaller than the picture): each pixel keeps a sharp core and only its
  // edges are blended.
  fit.sharp_width = kScreenWidth * std::max(1, fit.width / kScreenWidth);
  fit.sharp_height = kScreenHeight * std::max(1, fit.height / kScreenHeight);
  return fit;
}

WindowSize FirstWindowSize(int usable_width, int usable_height) {
  int multiple = kLargestFirstMultiple;
  while (multiple > 1 && (kScreenWidth * multiple > usable_width || kShownHeight * multiple > usable_height)) {
    --multiple;
  }
  return {kScreenWidth * multiple, kShownHeight * multiple};
}

}  // namespace platform
