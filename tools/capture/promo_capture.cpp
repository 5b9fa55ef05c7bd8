// promo-capture: runs the promo headless for exactly N column steps and writes the last frame it
// showed in graphics mode.
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/headless_host.h"
#include "promo/run_promo.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/frame_encoding.h"
#include "tools/capture/output_file.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Capture(const capture::CaptureOptions& options) {
  const std::uint64_t key_test = promo::FirstKeyTestAfter(options.steps);
  const platform::HeadlessRun run = platform::RunHeadless(promo::RunPromo, [key_test](std::uint64_t test) {
    if (test == key_test) platform::Pc().keystrokes.Push(platform::kSpaceBar);
  });
  if (run.exit_code != 0 || !run.last_graphics_frame) {
    std::fprintf(stderr, "%s\n", run.error_line.empty() ? "promo-capture: the promo did not run"
                                                        : run.error_line.c_str());
    return kExitFailure;
  }
  struct Output {
    const std::string& path;
    std::vector<std::uint8_t> bytes;
  };
  const Output outputs[] = {
      {options.png_path, options.png_path.empty() ? std::vector<std::uint8_t>{}
                                                  : capture::EncodePng(*run.last_graphics_frame)},
      {options.raw_path, options.raw_path.empty() ? std::vector<std::uint8_t>{}
                                                  : capture::EncodeRaw(*run.last_graphics_frame)},
  };
  for (const Output& output : outputs) {
    if (output.path.empty()) continue;
    const std::string error = output.bytes.empty() ? std::string("could not encode the frame")
                                                   : capture::WriteWholeFile(output.path, output.bytes);
    if (!error.empty()) {
      std::fprintf(stderr, "promo-capture: cannot write %s: %s\n", output.path.c_str(), error.c_str());
      return kExitFailure;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const capture::ParsedCommandLine parsed = capture::ParseCommandLine(argc, argv);
  if (std::holds_alternative<capture::HelpRequested>(parsed)) {
    std::fputs(capture::UsageText(), stdout);
    return 0;
  }
  if (const auto* error = std::get_if<capture::UsageError>(&parsed)) {
    std::fprintf(stderr, "promo-capture: %s\n%s", error->message.c_str(), capture::UsageText());
    return kExitUsage;
  }
  return Capture(std::get<capture::CaptureOptions>(parsed));
}
