#include "tools/capture/frame_encoding.h"

#include <png.h>

#include <csetjmp>

namespace capture {
namespace {

// On a 4:3 monitor a pixel of the 320 x 200 mode is 5 wide to 6 high, so 6 pixels across take the
// room of 5 down.
constexpr png_uint_32 kPixelsPerUnitAcross = 6;
constexpr png_uint_32 kPixelsPerUnitDown = 5;

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Kept apart from anything with a destructor, since libpng reports failure with longjmp.
bool WritePng(const png_color* palette, png_bytep* rows, std::vector<std::uint8_t>* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendToVector, NoFlush);
  png_set_IHDR(png, info, platform::kScreenWidth, platform::kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, platform::kPaletteEntries);
  png_set_pHYs(png, info, kPixelsPerUnitAcross, kPixelsPerUnitDown, PNG_RESOLUTION_UNKNOWN);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const platform::Frame& frame) {
  png_color palette[platform::kPaletteEntries];
  for (int i = 0; i < platform::kPaletteEntries; ++i) {
    palette[i] = {EightBitLevel(frame.palette[3 * i]), EightBitLevel(frame.palette[3 * i + 1]),
                  EightBitLevel(frame.palette[3 * i + 2])};
  }
  png_bytep rows[platform::kScreenHeight];
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    rows[y] = const_cast<png_bytep>(frame.screen.data() + y * platform::kScreenWidth);
  }
  std::vector<std::uint8_t> bytes;
  if (!WritePng(palette, rows, &bytes)) bytes.clear();
  return bytes;
}

std::vector<std::uint8_t> EncodeRaw(const platform::Frame& frame) {
  std::vector<std::uint8_t> bytes(frame.screen.begin(), frame.screen.end());
  bytes.insert(bytes.end(), frame.palette.begin(), frame.palette.end());
  return bytes;
}

}  // namespace capture
