// The host that shows the emulated PC on a web page: the screen on a canvas, 70 ColumnSteps a second
// on the page's clock, the page's keys into the BIOS queue. It runs inside the browser's own loop:
// at each keyboard test where a step has changed the screen it yields until that step is due.
#ifndef PROMO_PLATFORM_WEB_WEB_HOST_H_
#define PROMO_PLATFORM_WEB_WEB_HOST_H_

#include <array>
#include <cstdint>
#include <optional>

#include "platform/emulated/emulated_pc.h"
#include "platform/emulated/host.h"
#include "platform/web/canvas_image.h"
#include "platform/web/frame_pacer.h"

namespace platform {

class WebHost final : public Host {
 public:
  // With `hold_after_steps`, the page's test hook: run unpaced, and after exactly that many
  // ColumnSteps show the picture and stop there for good, so the page can read it from memory.
  explicit WebHost(std::optional<std::uint64_t> hold_after_steps);

  // Waits for the page's first frame, where the first ColumnStep falls due. Call after PowerOn.
  void Start();

  void BeforeVideoMode(VideoMode next) override;
  void OnKeyTest() override;
  [[noreturn]] void Exit(int exit_code, const char* error_line) override;

 private:
  // The program tests the keyboard twice running after every character, with nothing drawn
  // between; only a test that follows a change of the screen ends a step.
  bool ScreenChangedSinceLastTest();
  void Present();
  // Yields frame after frame until the next step is due (a pause stops that clock) or a keystroke
  // is queued.
  void WaitForNextStep();
  void TakeInput();

  std::optional<std::uint64_t> hold_after_steps_;
  std::uint64_t hold_at_key_test_ = 0;
  std::uint64_t key_tests_ = 0;
  std::int64_t steps_run_ = 0;
  double clock_ms_ = 0;
  bool paused_ = false;
  FramePacer pacer_;
  std::array<std::uint8_t, kScreenBytes> last_screen_{};
  CanvasImage canvas_image_{};
};

}  // namespace platform

#endif  // PROMO_PLATFORM_WEB_WEB_HOST_H_
