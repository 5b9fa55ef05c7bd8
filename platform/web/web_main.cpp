// The promo on a web page. The page starts it with no arguments; its test hook passes
// `--steps N` to see the picture after exactly N ColumnSteps, run unpaced.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/emulated/emulated_pc.h"
#include "platform/web/web_host.h"
#include "promo/run_promo.h"

namespace {

struct Arguments {
  std::optional<std::uint64_t> hold_after_steps;
  const char* error = nullptr;
};

Arguments ParseArguments(int argc, char** argv) {
  Arguments arguments;
  if (argc == 1) return arguments;
  std::uint64_t steps = 0;
  const char* value = argc == 3 ? argv[2] : "";
  const char* end = value + std::strlen(value);
  const auto [stop, error] = std::from_chars(value, end, steps);
  if (argc != 3 || std::strcmp(argv[1], "--steps") != 0 || error != std::errc() || stop != end ||
      value == end) {
    arguments.error = "promo: the page's only option is --steps N, N a whole number of column steps";
  } else {
    arguments.hold_after_steps = steps;
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = ParseArguments(argc, argv);
  static platform::WebHost host(arguments.hold_after_steps);
  platform::PowerOn(host);
  if (arguments.error != nullptr) platform::ExitWithError(arguments.error);
  host.Start();
  promo::RunPromo();
}
