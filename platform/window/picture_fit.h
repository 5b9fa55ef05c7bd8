// Where the 320 x 200 picture goes in a window: at 4:3, as a VGA monitor showed it (pixels 5:6),
// first widened and heightened by whole multiples with nearest-neighbour, then one smooth fit to the
// largest 4:3 rectangle the output holds, centred, the rest black.
#ifndef PROMO_PLATFORM_WINDOW_PICTURE_FIT_H_
#define PROMO_PLATFORM_WINDOW_PICTURE_FIT_H_

namespace platform {

struct PictureFit {
  // The nearest-neighbour stage: 320 * x_multiple by 200 * y_multiple, never less than the picture.
  int sharp_width = 0;
  int sharp_height = 0;
  // The 4:3 rectangle on the output that the sharp picture is smoothly fitted to.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// For an output of the given size in real pixels (which on a high-density display is more than the
// window's size in points). An empty output gets an empty rectangle.
PictureFit FitPicture(int output_width, int output_height);

// The window's first size: 320 x 240 times the largest multiple up to 3 that the usable part of the
// display holds, and never less than once.
struct WindowSize {
  int width = 0;
  int height = 0;
};
WindowSize FirstWindowSize(int usable_width, int usable_height);

}  // namespace platform

#endif  // PROMO_PLATFORM_WINDOW_PICTURE_FIT_H_
