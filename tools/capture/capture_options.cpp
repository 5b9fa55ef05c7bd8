/*
 * Turns the command line of the capture tool into checked options, a request for help or a usage
 * error. ParseCommandLine walks the arguments once, filling a CaptureOptions and noting which
 * options it has seen, then checks the rules that involve several options together. It stops at
 * the first problem, so options are returned only after the last check has passed. Nothing here
 * opens a file or prints; UsageText just hands its text to the caller.
 */
#include "tools/capture/capture_options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace capture {
namespace {

// Runs long enough to be of no use are still accepted; only a count that cannot be held is not.
constexpr std::uint64_t kMaxSteps = std::numeric_limits<std::int64_t>::max();

// Enough for a picture bigger than any screen (5,120 x 3,840 at 4:3), small enough that one frame
// of it stays well inside memory.
constexpr int kMaxScale = 16;

// Accepts digits only, so "", "+5", " 5" and "5x" fail, while "007" gives 7. A number too big for
// 64 bits, such as 18446744073709551616, comes back from from_chars as an error rather than
// wrapping.
bool ParseWholeNumber(std::string_view text, std::uint64_t& number) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

const char* UsageText() {
  // The limits in this text are typed by hand: the "1 to 16" for --scale has to follow kMaxScale.
  return "usage: promo-capture --steps N [--from A] [--png FILE] [--raw FILE] [--gif FILE]\n"
         "                     [--scale K] [--aspect]\n"
         "Runs the promo for exactly N column steps (A + N with --from) and writes the last frame it\n"
         "showed, or records column steps A + 1 to A + N as an animated GIF.\n"
         "  --steps N    how many column steps to run, 0 or more (0: mode set, palette loaded,\n"
         "               nothing drawn); with --gif, how many to record, 1 or more\n"
         "  --from A     with --gif: run A column steps before recording starts (default 0)\n"
         "  --png FILE   the last frame as a paletted PNG, 320 x 200 at scale 1\n"
         "  --raw FILE   the 64,000 screen bytes, then the 768 palette bytes (6-bit levels),\n"
         "               never scaled\n"
         "  --gif FILE   the steps as a looping GIF at 70 steps a second, two steps a frame\n"
         "  --scale K    each pixel K times across and down in the PNG and the GIF, 1 to 16\n"
         "  --aspect     the PNG and the GIF at 4:3 as a VGA monitor showed them (320K x 240K),\n"
         "               rows repeated to the nearest; exact where K is a multiple of 5\n"
         "  --help       show this text\n"
         "At least one of --png, --raw and --gif is needed. With --gif, --png and --raw hold the\n"
         "GIF's last frame, after A + N steps. A progress bar is shown on standard error when it\n"
         "is a terminal.\n";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CaptureOptions options;
  bool steps_given = false, from_given = false, scale_given = false, aspect_given = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Acted on at once, so help wins over errors later in the line but not over one already met.
    if (argument == "--help" || argument == "-h") return HelpRequested{};
    std::string_view name = argument;
    std::string_view value;
    bool has_value = false;
    // Splits at the first "=", so "--png=a=b.png" keeps "a=b.png" as its value. "--png=" counts as
    // having a value, though an empty one, which keeps the next argument from being taken in its
    // place.
    if (const auto equals = argument.find('='); argument.starts_with("--") && equals != argument.npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      has_value = true;
    }
    if (name == "--aspect") {
      if (has_value) return UsageError{"option '--aspect' takes no value"};
      if (aspect_given) return UsageError{"option '--aspect' given twice"};
      aspect_given = true;
      options.aspect = Aspect::kFourByThree;
      continue;
    }
    // Past this test the name is one of the six that take a value, and the last choice of path
    // below relies on that to mean --gif. A new option with a value has to be added here too.
    if (name != "--steps" && name != "--from" && name != "--scale" && name != "--png" &&
        name != "--raw" && name != "--gif") {
      if (argument.starts_with("-")) return UsageError{"unknown option " + Quoted(name)};
      return UsageError{"unexpected argument " + Quoted(argument)};
    }
    if (!has_value) {
      if (i + 1 >= argc) return UsageError{"option " + Quoted(name) + " needs a value"};
      value = argv[++i];
    }
    if (name == "--steps" || name == "--from") {
      const bool is_steps = name == "--steps";
      bool& given = is_steps ? steps_given : from_given;
      std::uint64_t& count = is_steps ? options.steps : options.from;
      // Needs a flag of its own because 0 is a valid count and can't stand for "not given".
      if (given) return UsageError{"option " + Quoted(name) + " given twice"};
      if (!ParseWholeNumber(value, count) || count > kMaxSteps) {
        return UsageError{std::string(name) + " needs a whole number of 0 or more, not " +
                          Quoted(value)};
      }
      given = true;
      continue;
    }
    if (name == "--scale") {
      if (scale_given) return UsageError{"option '--scale' given twice"};
      std::uint64_t scale = 0;
      // Checked while still 64 bits wide; cast to int first, 4294967297 would pass as 1.
      if (!ParseWholeNumber(value, scale) || scale < 1 || scale > kMaxScale) {
        return UsageError{"--scale needs a whole number from 1 to " + std::to_string(kMaxScale) +
                          ", not " + Quoted(value)};
      }
      options.scale = static_cast<int>(scale);
      scale_given = true;
      continue;
    }
    std::string& path = name == "--png"   ? options.png_path
                        : name == "--raw" ? options.raw_path
                                          : options.gif_path;
    // An empty path means the option has not been given yet, which is why an empty file name is
    // refused below.
    if (!path.empty()) return UsageError{"option " + Quoted(name) + " given twice"};
    if (value.empty()) return UsageError{"option " + Quoted(name) + " needs a file name"};
    path = value;
  }
  const bool png = !options.png_path.empty(), raw = !options.raw_path.empty(),
             gif = !options.gif_path.empty();
  if (!steps_given) return UsageError{"--steps is missing"};
  if (!png && !raw && !gif) {
    return UsageError{"nothing to write: give at least one of --png FILE, --raw FILE and --gif FILE"};
  }
  // The png and raw guards keep two absent files, both with empty paths, from counting as the same
  // one.
  if ((png && options.png_path == options.raw_path) || (png && options.png_path == options.gif_path) ||
      (raw && options.raw_path == options.gif_path)) {
    return UsageError{"--png, --raw and --gif must name different files"};
  }
  // A still frame is taken after --steps; "from" would leave it unclear which frame is meant.
  if (from_given && !gif) return UsageError{"--from is for --gif only"};
  if (gif && options.steps == 0) return UsageError{"--gif needs --steps of 1 or more"};
  // Both counts are at most kMaxSteps by now, so the subtraction can't go below 0. With --from at
  // kMaxSteps, even --steps 1 is refused, as 1 > 0.
  if (options.steps > kMaxSteps - options.from) {
    return UsageError{"--from and --steps add up to more column steps than can be counted"};
  }
  // Looks at whether the options were given, not at their values, so "--scale 1" with only --raw
  // is refused too.
  if ((scale_given || aspect_given) && !png && !gif) {
    return UsageError{"--scale and --aspect are for --png and --gif; --raw is always the screen as it is"};
  }
  return options;
}

}  // namespace capture
