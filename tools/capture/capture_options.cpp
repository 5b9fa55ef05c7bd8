#include "tools/capture/capture_options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace capture {
namespace {

// Runs long enough to be of no use are still accepted; only a count that cannot be held is not.
constexpr std::uint64_t kMaxSteps = std::numeric_limits<std::int64_t>::max();

bool ParseSteps(std::string_view text, std::uint64_t& steps) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), steps);
  return error == std::errc() && end == text.data() + text.size() && steps <= kMaxSteps;
}

}  // namespace

const char* UsageText() {
  return "usage: promo-capture --steps N [--png FILE] [--raw FILE]\n"
         "Runs the promo for exactly N column steps and writes the last frame it showed.\n"
         "  --steps N    how many column steps to run, 0 or more (0: mode set, palette loaded,\n"
         "               nothing drawn)\n"
         "  --png FILE   the frame as a 320 x 200 paletted PNG\n"
         "  --raw FILE   the 64,000 screen bytes, then the 768 palette bytes (6-bit levels)\n"
         "  --help       show this text\n"
         "At least one of --png and --raw is needed.\n";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CaptureOptions options;
  bool steps_given = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return HelpRequested{};
    std::string_view name = argument;
    std::string_view value;
    bool has_value = false;
    if (const auto equals = argument.find('='); argument.starts_with("--") && equals != argument.npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      has_value = true;
    }
    if (name != "--steps" && name != "--png" && name != "--raw") {
      if (argument.starts_with("-")) return UsageError{"unknown option '" + std::string(name) + "'"};
      return UsageError{"unexpected argument '" + std::string(argument) + "'"};
    }
    if (!has_value) {
      if (i + 1 >= argc) return UsageError{"option '" + std::string(name) + "' needs a value"};
      value = argv[++i];
    }
    if (name == "--steps") {
      if (steps_given) return UsageError{"option '--steps' given twice"};
      if (!ParseSteps(value, options.steps)) {
        return UsageError{"--steps needs a whole number of 0 or more, not '" + std::string(value) +
                          "'"};
      }
      steps_given = true;
      continue;
    }
    std::string& path = name == "--png" ? options.png_path : options.raw_path;
    if (!path.empty()) return UsageError{"option '" + std::string(name) + "' given twice"};
    if (value.empty()) return UsageError{"option '" + std::string(name) + "' needs a file name"};
    path = value;
  }
  if (!steps_given) return UsageError{"--steps is missing"};
  if (options.png_path.empty() && options.raw_path.empty()) {
    return UsageError{"nothing to write: give --png FILE, --raw FILE or both"};
  }
  if (options.png_path == options.raw_path) {
    return UsageError{"--png and --raw must name different files"};
  }
  return options;
}

}  // namespace capture
