/*
 * Turns a palette-indexed picture into PNG bytes, and a screen with its palette into one flat run
 * of bytes, all in memory. EncodePng first builds what owns memory, the 8-bit palette and a table
 * of row pointers, then hands plain pointers to WritePng, which drives libpng. libpng passes its
 * output to AppendToVector, which grows the vector EncodePng will return. A failed PNG comes back
 * as an empty vector, so callers must test for that.
 */
#include "tools/capture/frame_encoding.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>

namespace capture {
namespace {

// On a 4:3 monitor a pixel of the 320 x 200 mode is 5 wide to 6 high, so 6 pixels across take the
// room of 5 down.
constexpr png_uint_32 kStoredPixelsPerUnitAcross = 6;
constexpr png_uint_32 kStoredPixelsPerUnitDown = 5;

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// Given instead of null, for which libpng would use its own flush and treat the io pointer as a
// FILE*.
void NoFlush(png_structp) {}

// Kept apart from anything with a destructor, since libpng reports failure with longjmp.
bool WritePng(const Picture& picture, const png_color* palette, png_bytep* rows, Aspect aspect,
              std::vector<std::uint8_t>* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a libpng call below jumps back to this condition with a nonzero value, so this one
  // branch frees both structs whichever step failed.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendToVector, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, platform::kPaletteEntries);
  if (aspect == Aspect::kAsStored) {
    png_set_pHYs(png, info, kStoredPixelsPerUnitAcross, kStoredPixelsPerUnitDown,
                 PNG_RESOLUTION_UNKNOWN);
  } else {
    png_set_pHYs(png, info, 1, 1, PNG_RESOLUTION_UNKNOWN);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture, std::span<const std::uint8_t> dac,
                                    Aspect aspect) {
  png_color palette[platform::kPaletteEntries];
  for (int i = 0; i < platform::kPaletteEntries; ++i) {
    palette[i] = {EightBitLevel(dac[3 * i]), EightBitLevel(dac[3 * i + 1]),
                  EightBitLevel(dac[3 * i + 2])};
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    // libpng's row type is not const, but writing an image only reads the rows.
    rows[y] = const_cast<png_bytep>(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width);
  }
  std::vector<std::uint8_t> bytes;
  // After a failure the vector may hold the start of a file, which must not pass for a whole one.
  if (!WritePng(picture, palette, rows.data(), aspect, &bytes)) bytes.clear();
  return bytes;
}

std::vector<std::uint8_t> EncodeRaw(const platform::Frame& frame) {
  std::vector<std::uint8_t> bytes(frame.screen.begin(), frame.screen.end());
  bytes.insert(bytes.end(), frame.palette.begin(), frame.palette.end());
  return bytes;
}

}  // namespace capture
