// The command line of promo-capture.
#ifndef PROMO_TOOLS_CAPTURE_CAPTURE_OPTIONS_H_
#define PROMO_TOOLS_CAPTURE_CAPTURE_OPTIONS_H_

#include <cstdint>
#include <string>
#include <variant>

namespace capture {

// How a picture is laid out in the files that hold pictures (PNG and GIF; raw bytes are always the
// screen as it is).
enum class Aspect {
  kAsStored,    // 320 x 200 pixels of 5:6, as the screen holds them.
  kFourByThree  // 320 x 240 square pixels, as a VGA monitor showed the screen.
};

struct CaptureOptions {
  std::uint64_t from = 0;   // Steps run before a GIF starts recording.
  std::uint64_t steps = 0;  // Steps run, or recorded with --gif, after `from`.
  int scale = 1;            // Each pixel this many times across (and down, as `aspect` says).
  Aspect aspect = Aspect::kAsStored;
  std::string png_path;  // Empty: no PNG.
  std::string raw_path;  // Empty: no raw bytes.
  std::string gif_path;  // Empty: no GIF.
};

struct HelpRequested {};

// A mistake on the command line, as one line without the program's name.
struct UsageError {
  std::string message;
};

using ParsedCommandLine = std::variant<CaptureOptions, HelpRequested, UsageError>;

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, several lines, each ending in a newline.
const char* UsageText();

}  // namespace capture

#endif  // PROMO_TOOLS_CAPTURE_CAPTURE_OPTIONS_H_
