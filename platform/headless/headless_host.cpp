/*
 * Runs a program on the emulated PC and turns its exit into an ordinary return. The host records
 * what happens in a HeadlessRun owned by RunHeadless, and Exit throws RunEnded to get back there.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>

#include "platform/emulated/host.h"

namespace platform {
namespace {

// Thrown by Exit to unwind out of the program, which never returns on its own.
struct RunEnded {};

class HeadlessHost final : public Host {
 public:
  HeadlessHost(const KeyScript& script, HeadlessRun& run) : script_(script), run_(run) {}

  void BeforeVideoMode(VideoMode next) override {
    run_.modes_set.push_back(next);
    // Pc().mode still holds the outgoing mode here. A later departure from graphics mode replaces
    // the frame taken at an earlier one.
    if (Pc().mode == VideoMode::kGraphics320x200 && next != VideoMode::kGraphics320x200) {
      Frame& frame = run_.last_graphics_frame.emplace();
      std::copy_n(Pc().screen_segment.begin(), kScreenBytes, frame.screen.begin());
      frame.palette = Pc().dac;
    }
  }

  void OnKeyTest() override {
    // Calling an empty std::function would throw, so a run without a script skips it.
    if (script_) script_(run_.key_tests);
    ++run_.key_tests;
  }

  [[noreturn]] void Exit(int exit_code, const char* error_line) override {
    run_.exit_code = exit_code;
    if (error_line != nullptr) run_.error_line = error_line;
    throw RunEnded{};
  }

 private:
  const KeyScript& script_;
  HeadlessRun& run_;
};

}  // namespace

HeadlessRun RunHeadless(void (*program)(), const KeyScript& script) {
  HeadlessRun run;
  HeadlessHost host(script, run);
  PowerOn(host);
  try {
    program();
  } catch (const RunEnded&) {
  }
  return run;
}

}  // namespace platform
