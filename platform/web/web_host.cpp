#include "platform/web/web_host.h"

#include <algorithm>

#include "platform/web/page_bridge.h"
#include "promo/run_promo.h"

namespace platform {

WebHost::WebHost(std::optional<std::uint64_t> hold_after_steps) : hold_after_steps_(hold_after_steps) {
  if (hold_after_steps) hold_at_key_test_ = promo::FirstKeyTestAfter(*hold_after_steps);
}

void WebHost::Start() {
  page::Attach(Pc());
  if (hold_after_steps_) return;
  clock_ms_ = page::NextFrame(0);
  pacer_.Start(clock_ms_);
  // A key pressed while the page loaded is already queued when the program starts, as on a PC.
  TakeInput();
}

void WebHost::BeforeVideoMode(VideoMode next) { page::ShowMode(next); }

void WebHost::OnKeyTest() {
  if (hold_after_steps_) {
    if (key_tests_++ != hold_at_key_test_) return;
    Present();
    page::Held(*hold_after_steps_);
    page::WaitForever();
  }
  if (!ScreenChangedSinceLastTest()) return;
  ++steps_run_;
  // Behind the clock the step runs with no frame of its own: frames are dropped, never steps.
  if (steps_run_ < pacer_.StepsDue(clock_ms_)) return;
  Present();
  WaitForNextStep();
}

bool WebHost::ScreenChangedSinceLastTest() {
  const auto screen = Pc().screen_segment.begin();
  if (std::equal(last_screen_.begin(), last_screen_.end(), screen)) return false;
  std::copy_n(screen, kScreenBytes, last_screen_.begin());
  return true;
}

void WebHost::Present() {
  PaintCanvasImage(Pc(), canvas_image_);
  page::ShowPicture(canvas_image_);
}

void WebHost::WaitForNextStep() {
  do {
    clock_ms_ = page::NextFrame(static_cast<std::uint64_t>(steps_run_));
    TakeInput();
  } while (Pc().keystrokes.Empty() && (paused_ || steps_run_ >= pacer_.StepsDue(clock_ms_)));
}

void WebHost::TakeInput() {
  for (int event = page::TakeKeyEvent(); event != page::kNoKeyEvent; event = page::TakeKeyEvent()) {
    if (paused_) {
      // As on a PC, the key that ends a pause is swallowed by it.
      paused_ = false;
      pacer_.Resume(clock_ms_, steps_run_);
    } else if (event == page::kPauseKey) {
      paused_ = true;
    } else {
      Pc().keystrokes.Push(static_cast<Keystroke>(event));
    }
  }
}

[[noreturn]] void WebHost::Exit(int exit_code, const char* error_line) {
  page::Ended(exit_code, error_line);
  page::WaitForever();
}

}  // namespace platform
