// The command line of promo-capture.
#ifndef PROMO_TOOLS_CAPTURE_CAPTURE_OPTIONS_H_
#define PROMO_TOOLS_CAPTURE_CAPTURE_OPTIONS_H_

#include <cstdint>
#include <string>
#include <variant>

namespace capture {

struct CaptureOptions {
  std::uint64_t steps = 0;
  std::string png_path;  // Empty: no PNG.
  std::string raw_path;  // Empty: no raw bytes.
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
