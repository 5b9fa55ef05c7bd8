/*
 * Builds an animated GIF in memory through giflib, storing for each later frame only the area that
 * differs from the one before. The constructor writes the header, the palette and the loop
 * extension; AddFrame finds the changed rectangle, settles which index means "as it was", and
 * sends the rows out; Finish closes the file and gives up the bytes. previous_ and transparent_
 * carry over between frames, so frames must come in display order and share one size. A giflib
 * error in between leads to Fail, after which AddFrame does nothing and Finish returns an empty
 * vector.
 */
#include "tools/capture/gif_recording.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/platform.h"
#include "tools/capture/frame_encoding.h"

namespace capture {
namespace {

// Seven frames of 2 6/7 hundredths last exactly 20, the sum of six 3s and a 2, so the rounding
// error is back at zero after every seventh frame.
constexpr std::array<int, 7> kDelayCycle = {3, 3, 3, 3, 3, 3, 2};

// The header's pixel shape is (byte + 15) / 64 wide to 1 high: 38 gives 53/64, the nearest to 5/6.
// 0 says nothing, which square pixels need.
constexpr GifByteType kStoredPixelAspect = 38;

// The application extension that makes players loop, with 0 for "for ever".
constexpr std::array<GifByteType, 11> kLoopApplication = {'N', 'E', 'T', 'S', 'C', 'A',
                                                          'P', 'E', '2', '.', '0'};
constexpr std::array<GifByteType, 3> kLoopForever = {1, 0, 0};

// giflib takes a return value other than `length` as a failed write.
int AppendToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

// The smallest rectangle holding every pixel where `a` and `b` differ; empty (width 0) if none.

Rectangle ChangedRectangle(const Picture& a, const Picture& b) {
  const auto width = static_cast<std::size_t>(a.width);
  auto row_of = [width](const Picture& picture, int y) { return picture.pixels.data() + y * width; };
  auto same_row = [&](int y) { return std::equal(row_of(a, y), row_of(a, y) + width, row_of(b, y)); };
  int top = 0;
  while (top < a.height && same_row(top)) ++top;
  // Equal pictures leave here, so the upward scan below needs no bound: it stops at `top` at the
  // latest.
  if (top == a.height) return {};
  int bottom = a.height - 1;
  while (same_row(bottom)) --bottom;
  // The bounds start inside out, so the first differing row sets both. If row 10 differs in
  // columns 5 to 8 and row 12 in columns 3 to 6, they end as 3 and 8, and the result is {3, 10, 6,
  // 3}.
  int left = a.width, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* from_a = row_of(a, y);
    const std::uint8_t* from_b = row_of(b, y);
    const auto first = static_cast<int>(std::mismatch(from_a, from_a + width, from_b).first - from_a);
    if (first == a.width) continue;
    int last = a.width - 1;
    while (from_a[last] == from_b[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

int FrameDelay(std::uint64_t frame) { return kDelayCycle[frame % kDelayCycle.size()]; }

GifRecording::GifRecording(int width, int height, std::span<const std::uint8_t> dac, Aspect aspect) {
  int error = 0;
  gif_ = EGifOpen(&bytes_, AppendToVector, &error);
  if (gif_ == nullptr) return;
  std::array<GifColorType, platform::kPaletteEntries> colours;
  for (int i = 0; i < platform::kPaletteEntries; ++i) {
    colours[i] = {EightBitLevel(dac[3 * i]), EightBitLevel(dac[3 * i + 1]),
                  EightBitLevel(dac[3 * i + 2])};
  }
  ColorMapObject* palette = GifMakeMapObject(platform::kPaletteEntries, colours.data());
  // The version and the aspect byte must be set before EGifPutScreenDesc, which writes both out.
  EGifSetGifVersion(gif_, true);
  gif_->AspectByte = aspect == Aspect::kAsStored ? kStoredPixelAspect : 0;
  const bool started =
      palette != nullptr && EGifPutScreenDesc(gif_, width, height, 8, 0, palette) == GIF_OK &&
      EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
      EGifPutExtensionBlock(gif_, kLoopApplication.size(), kLoopApplication.data()) == GIF_OK &&
      EGifPutExtensionBlock(gif_, kLoopForever.size(), kLoopForever.data()) == GIF_OK &&
      EGifPutExtensionTrailer(gif_) == GIF_OK;
  // giflib keeps its own copy of the map, so this one is freed whether or not the start succeeded;
  // null is accepted.
  GifFreeMapObject(palette);
  if (!started) Fail();
}

GifRecording::~GifRecording() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

void GifRecording::Fail() {
  // Closing comes before the clear, because giflib can still append to bytes_ while it closes.
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
  gif_ = nullptr;
  bytes_.clear();
}

void GifRecording::AddFrame(const Picture& picture, int delay) {
  if (gif_ == nullptr) return;
  const bool first = previous_.pixels.empty();
  Rectangle changed = first ? Rectangle{0, 0, picture.width, picture.height}
                            : ChangedRectangle(previous_, picture);
  // A frame where nothing moved still holds its time: one pixel, left as it was.
  if (changed.width == 0) changed = {0, 0, 1, 1};

  // The last frame's stand-in for "as it was" nearly always fits again; another is looked for only
  // when a changed pixel has its index.
  if (first) {
    transparent_ = NO_TRANSPARENT_COLOR;
  } else if (transparent_ == NO_TRANSPARENT_COLOR || !FillRectangle(picture, changed)) {
    // Only changed pixels limit the choice. An unchanged pixel that has the chosen index is itself
    // written as transparent, so it still shows correctly.
    transparent_ = UnusedIndex(picture, changed);
  }
  // Fills the rectangle for the index now settled on, since a newly chosen one has not been
  // applied yet.
  FillRectangle(picture, changed);

  // DISPOSE_DO_NOT leaves the canvas standing, which both the partial rectangles and their
  // transparent pixels rely on.
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, transparent_};
  GifByteType extension[4];
  const auto extension_length = static_cast<int>(EGifGCBToExtension(&control, extension));
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, extension_length, extension) != GIF_OK ||
      EGifPutImageDesc(gif_, changed.left, changed.top, changed.width, changed.height, false,
                       nullptr) != GIF_OK) {
    return Fail();
  }
  for (int y = 0; y < changed.height; ++y) {
    if (EGifPutLine(gif_, rectangle_.data() + static_cast<std::size_t>(y) * changed.width,
                    changed.width) != GIF_OK) {
      return Fail();
    }
  }
  // Kept as a copy, since the caller may draw the next frame into the same picture.
  previous_.width = picture.width;
  previous_.height = picture.height;
  previous_.pixels = picture.pixels;
}

bool GifRecording::FillRectangle(const Picture& picture, const Rectangle& changed) {
  rectangle_.resize(static_cast<std::size_t>(changed.width) * changed.height);
  std::uint8_t* out = rectangle_.data();
  // NO_TRANSPARENT_COLOR (-1) would become 255 here, but then the rows are copied whole and this
  // value is not read.
  const auto as_it_was = static_cast<std::uint8_t>(transparent_);
  bool clash = false;
  for (int y = changed.top; y < changed.top + changed.height; ++y, out += changed.width) {
    const std::size_t offset = static_cast<std::size_t>(y) * picture.width + changed.left;
    const std::uint8_t* now = picture.pixels.data() + offset;
    if (transparent_ == NO_TRANSPARENT_COLOR) {
      std::copy_n(now, changed.width, out);
      continue;
    }
    const std::uint8_t* before = previous_.pixels.data() + offset;
    for (int x = 0; x < changed.width; ++x) {
      const bool same = now[x] == before[x];
      out[x] = same ? as_it_was : now[x];
      // With 7 as the transparent index, a pixel that changed to 7 would be skipped by the player
      // and keep its old colour, so that index cannot serve this frame.
      clash |= !same && now[x] == as_it_was;
    }
  }
  return !clash;
}

int GifRecording::UnusedIndex(const Picture& picture, const Rectangle& changed) const {
  std::array<bool, platform::kPaletteEntries> used{};
  for (int y = changed.top; y < changed.top + changed.height; ++y) {
    const std::size_t offset = static_cast<std::size_t>(y) * picture.width;
    for (int x = changed.left; x < changed.left + changed.width; ++x) {
      if (picture.pixels[offset + x] != previous_.pixels[offset + x]) {
        used[picture.pixels[offset + x]] = true;
      }
    }
  }
  const auto free = std::find(used.begin(), used.end(), false);
  return free == used.end() ? NO_TRANSPARENT_COLOR : static_cast<int>(free - used.begin());
}

std::vector<std::uint8_t> GifRecording::Finish() {
  if (gif_ == nullptr) return {};
  // Closing appends the GIF's trailer, so bytes_ is complete only after it. Clearing gif_ then
  // keeps the destructor from closing a second time.
  const int closed = EGifCloseFile(gif_, nullptr);
  gif_ = nullptr;
  if (closed != GIF_OK) bytes_.clear();
  return std::move(bytes_);
}

}  // namespace capture
