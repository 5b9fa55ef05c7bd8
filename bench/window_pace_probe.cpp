// The window host with a meter between it and the program: reports when the first frame was
// presented and how many ColumnSteps a second ran, then ends the promo with a keystroke.
//
// Usage: window_pace_probe LAUNCHED_NS SECONDS, where LAUNCHED_NS is the steady clock (CLOCK_MONOTONIC)
// in nanoseconds when the caller started it. Prints "first_frame_ms N" and "steps_per_second N".
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "platform/emulated/emulated_pc.h"
#include "platform/window/window_host.h"
#include "promo/run_promo.h"

namespace {

using Clock = std::chrono::steady_clock;

class MeteredHost final : public platform::Host {
 public:
  MeteredHost(std::unique_ptr<platform::Host> host, Clock::time_point launched, double seconds)
      : host_(std::move(host)), launched_(launched), seconds_(seconds) {}

  void BeforeVideoMode(platform::VideoMode next) override { host_->BeforeVideoMode(next); }

  void OnKeyTest() override {
    host_->OnKeyTest();
    const Clock::time_point now = Clock::now();
    if (tests_++ == 0) {
      first_frame_ = now;
      return;
    }
    // Of every ten tests, nine open a ColumnStep; the tenth follows the end of a character.
    const std::uint64_t steps = tests_ - tests_ / 10;
    if (std::chrono::duration<double>(now - first_frame_).count() >= seconds_ && !reported_) {
      reported_ = true;
      std::printf("first_frame_ms %.1f\n", std::chrono::duration<double, std::milli>(first_frame_ - launched_).count());
      std::printf("steps_per_second %.2f\n", static_cast<double>(steps) /
                                                  std::chrono::duration<double>(now - first_frame_).count());
      std::fflush(stdout);
      platform::Pc().keystrokes.Push(0x011B);
    }
  }

  [[noreturn]] void Exit(int exit_code, const char* error_line) override {
    host_->Exit(exit_code, error_line);
    std::abort();
  }

 private:
  std::unique_ptr<platform::Host> host_;
  Clock::time_point launched_;
  double seconds_;
  std::uint64_t tests_ = 0;
  Clock::time_point first_frame_{};
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_pace_probe LAUNCHED_NS SECONDS\n");
    return 2;
  }
  const Clock::time_point launched{std::chrono::nanoseconds(std::strtoll(argv[1], nullptr, 10))};
  std::string why_not;
  std::unique_ptr<platform::Host> window = platform::OpenWindowHost(why_not);
  if (window == nullptr) {
    std::fprintf(stderr, "window_pace_probe: no display (%s)\n", why_not.c_str());
    return 1;
  }
  static MeteredHost host(std::move(window), launched, std::atof(argv[2]));
  platform::PowerOn(host);
  promo::RunPromo();
}
