// promo-capture: runs the promo headless for exactly N column steps and writes the last frame it
// showed in graphics mode, or records a span of steps as an animated GIF.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/headless_host.h"
#include "promo/run_promo.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/frame_encoding.h"
#include "tools/capture/gif_recording.h"
#include "tools/capture/output_file.h"
#include "tools/capture/progress_bar.h"
#include "tools/capture/scaled_picture.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Every GIF frame but perhaps the last holds two steps.
constexpr std::uint64_t kStepsPerFrame = 2;

// A view into the emulated machine's memory, not a copy: it shows whatever the promo has drawn by
// the time it is read.
std::span<const std::uint8_t> ScreenOf(const platform::EmulatedPc& pc) {
  return std::span(pc.screen_segment).first(platform::kScreenBytes);
}

// Takes the GIF's frames as the run passes the steps they show: after steps A + 2, A + 4, ... and
// A + N, each seen at the keyboard test that follows it.
class GifTaker {
 public:
  // Keeps a reference to `options`, which must outlive this object. The first frame falls after
  // two steps, or sooner if fewer were asked for.
  explicit GifTaker(const capture::CaptureOptions& options)
      : options_(options), last_step_(options.from + options.steps) {
    SetNextStep(options.from + std::min(kStepsPerFrame, options.steps));
  }

  void OnKeyTest(std::uint64_t key_test) {
    // Tests are matched by exact number, so frames are taken only if the callback passes on each
    // test's number as it comes.
    if (key_test != next_key_test_) return;
    const platform::EmulatedPc& pc = platform::Pc();
    capture::ScaleScreen(ScreenOf(pc), options_.scale, options_.aspect, picture_);
    if (!recording_) {
      // Made at the first frame rather than in the constructor, because the palette is read from
      // the DAC as it stands at that moment. It then serves the whole GIF.
      recording_ = std::make_unique<capture::GifRecording>(picture_.width, picture_.height, pc.dac,
                                                           options_.aspect);
    }
    recording_->AddFrame(picture_, capture::FrameDelay(frames_++));
    if (next_step_ == last_step_) {
      next_key_test_ = std::numeric_limits<std::uint64_t>::max();  // No test comes to it.
    } else {
      // The last frame is held to last_step_, so an odd count ends with a one-step frame: from 100
      // with 5 steps, frames are taken after steps 102, 104 and 105.
      SetNextStep(std::min(next_step_ + kStepsPerFrame, last_step_));
    }
  }

  std::vector<std::uint8_t> Finish() {
    // Without a single frame there is no recording; the empty result makes Capture report that the
    // picture could not be encoded.
    return recording_ ? recording_->Finish() : std::vector<std::uint8_t>{};
  }

 private:
  void SetNextStep(std::uint64_t step) {
    next_step_ = step;
    next_key_test_ = promo::FirstKeyTestAfter(step);
  }

  const capture::CaptureOptions& options_;
  const std::uint64_t last_step_;
  std::uint64_t next_step_ = 0;
  std::uint64_t next_key_test_ = 0;
  std::uint64_t frames_ = 0;
  capture::Picture picture_;
  std::unique_ptr<capture::GifRecording> recording_;
};

int CannotWrite(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "promo-capture: cannot write %s: %s\n", path.c_str(), why.c_str());
  return kExitFailure;
}

// Probes the requested paths, runs the promo once with a callback on its keyboard tests, then
// encodes and writes the results. The GIF is gathered during the run, while the PNG and the raw
// bytes come from the last graphics frame the run leaves behind.
int Capture(const capture::CaptureOptions& options) {
  const std::string* const paths[] = {&options.png_path, &options.raw_path, &options.gif_path};
  for (const std::string* path : paths) {
    if (path->empty()) continue;
    if (const std::string error = capture::CheckWritable(*path); !error.empty()) {
      return CannotWrite(*path, error);
    }
  }

  // The keyboard test that follows the last wanted step. The space bar is pushed there to end the
  // run, and the progress bar counts up to it.
  const std::uint64_t key_test = promo::FirstKeyTestAfter(options.from + options.steps);
  capture::ProgressBar progress(key_test);
  std::optional<GifTaker> gif;
  if (!options.gif_path.empty()) gif.emplace(options);
  const platform::HeadlessRun run = platform::RunHeadless(promo::RunPromo, [&](std::uint64_t test) {
    progress.Update(test);
    // Goes before the key is pushed, since the GIF's last frame falls on this same final test:
    // both are derived from `from` + `steps`.
    if (gif) gif->OnKeyTest(test);
    if (test == key_test) platform::Pc().keystrokes.Push(platform::kSpaceBar);
  });
  progress.Clear();
  if (run.exit_code != 0 || !run.last_graphics_frame) {
    std::fprintf(stderr, "%s\n", run.error_line.empty() ? "promo-capture: the promo did not run"
                                                        : run.error_line.c_str());
    return kExitFailure;
  }

  const platform::Frame& frame = *run.last_graphics_frame;
  struct Output {
    // Refers to the path inside `options`, which outlives the list.
    const std::string& path;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Output> outputs;
  if (!options.png_path.empty()) {
    capture::Picture picture;
    capture::ScaleScreen(frame.screen, options.scale, options.aspect, picture);
    outputs.push_back({options.png_path, capture::EncodePng(picture, frame.palette, options.aspect)});
  }
  if (!options.raw_path.empty()) outputs.push_back({options.raw_path, capture::EncodeRaw(frame)});
  if (gif) outputs.push_back({options.gif_path, gif->Finish()});
  // Files are written in turn, PNG, raw, then GIF. A failure stops at that file, and those already
  // written stay in place.
  for (const Output& output : outputs) {
    // Empty bytes are how EncodePng and GifRecording::Finish report failure, so nothing is written
    // over an existing file in that case.
    const std::string error = output.bytes.empty() ? std::string("could not encode the picture")
                                                   : capture::WriteWholeFile(output.path, output.bytes);
    if (!error.empty()) return CannotWrite(output.path, error);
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
  // The other two alternatives have returned above, so this get cannot throw.
  return Capture(std::get<capture::CaptureOptions>(parsed));
}
