#include "platform/window/picture_fit.h"

#include <gtest/gtest.h>

namespace {

using platform::FirstWindowSize;
using platform::FitPicture;

TEST(FitPictureTest, FillsTheLargest4By3RectangleFromWholeMultiples) {
  const struct {
    int output_width, output_height;
    int x, y, width, height;
    int sharp_width, sharp_height;
  } kCases[] = {
      {960, 720, 0, 0, 960, 720, 960, 600},            // The first window: three times across.
      {1280, 1024, 0, 32, 1280, 960, 1280, 800},       // Too tall: black above and below.
      {1200, 600, 200, 0, 800, 600, 640, 600},         // Too wide: black at the sides.
      {2560, 1440, 320, 0, 1920, 1440, 1920, 1400},    // A high-density output, in real pixels.
      {320, 240, 0, 0, 320, 240, 320, 200},            // Once across: only the height is smoothed.
      {100, 80, 0, 2, 100, 75, 320, 200},              // Smaller than the picture: smoothed down.
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.output_width << " x " << c.output_height);
    const platform::PictureFit fit = FitPicture(c.output_width, c.output_height);
    EXPECT_EQ(fit.x, c.x);
    EXPECT_EQ(fit.y, c.y);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
    EXPECT_EQ(fit.sharp_width, c.sharp_width);
    EXPECT_EQ(fit.sharp_height, c.sharp_height);
  }
}

TEST(FitPictureTest, AnEmptyOutputShowsNothing) {
  EXPECT_EQ(FitPicture(0, 0).width, 0);
  EXPECT_EQ(FitPicture(640, 0).height, 0);
}

TEST(FirstWindowSizeTest, ThreeTimesWhereThereIsRoomSmallerWhereNot) {
  const struct {
    int usable_width, usable_height, width, height;
  } kCases[] = {
      {1920, 1050, 960, 720},
      {1280, 700, 640, 480},
      {960, 720, 960, 720},
      {300, 200, 320, 240},  // Never smaller than once.
      {0, 0, 320, 240},      // The display would not say.
  };
  for (const auto& c : kCases) {
    const platform::WindowSize size = FirstWindowSize(c.usable_width, c.usable_height);
    EXPECT_EQ(size.width, c.width) << c.usable_width << " x " << c.usable_height;
    EXPECT_EQ(size.height, c.height) << c.usable_width << " x " << c.usable_height;
  }
}

}  // namespace
