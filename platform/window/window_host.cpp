#include "platform/window/window_host.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/emulated/emulated_pc.h"
#include "platform/live/frame_clock.h"
#include "platform/live/frame_watch.h"
#include "platform/window/graphics_card.h"
#include "platform/window/picture_fit.h"
#include "platform/window/window_keys.h"

namespace platform {
namespace {

using Clock = FrameClock::Clock;

// Closing the window ends the program as a keystroke would; this is the one it queues (Esc).
constexpr Keystroke kCloseKeystroke = 0x011B;

// Where there is no display SDL can still start drivers that draw into memory nobody sees; a
// program that took them would run forever unseen.
bool ShowsAWindow(const char* driver) {
  for (const char* shown : {"x11", "wayland", "windows", "cocoa"}) {
    if (std::strcmp(driver, shown) == 0) return true;
  }
  return false;
}

// A 6-bit DAC level to 8 bits, 63 to 255, with the low bits repeating the high ones.
Uint32 Expand(std::uint8_t level) { return static_cast<Uint32>(level << 2 | level >> 4); }

class WindowHost final : public Host {
 public:
  WindowHost() = default;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost() override { Close(); }

  bool Open(std::string& why_not);

  void BeforeVideoMode(VideoMode next) override {
    if (next == VideoMode::kGraphics320x200) SDL_ShowWindow(window_);
    watch_.Forget();
  }

  void OnKeyTest() override;

  [[noreturn]] void Exit(int exit_code, const char* error_line) override {
    if (error_line != nullptr) std::fprintf(stderr, "%s\n", error_line);
    Close();
    std::exit(exit_code);
  }

 private:
  void Close();
  // Sleeps until the next frame is due, taking in events as they come. True when a keystroke was
  // queued meanwhile: the program will end at this very test, so there is no frame to wait for.
  bool WaitForFrame();
  void TakeEvents();
  void Handle(const SDL_Event& event);
  // Pause: the program is held here, the window still answering, until a keystroke ends the hold.
  void Hold();
  bool Visible() const;
  void Present();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;  // 320 x 200, the DAC's colours.
  SDL_Texture* sharp_ = nullptr;    // The picture at whole multiples, nearest-neighbour.
  int sharp_width_ = 0;
  int sharp_height_ = 0;
  FrameClock clock_;
  FrameWatch watch_;
  bool hold_requested_ = false;
  bool holding_ = false;
  bool redraw_ = false;  // Exposed or resized while held.
};

// Asks SDL only for the displays this session names, so that a session without one fails at once
// and quietly instead of SDL trying every driver (and the Wayland library complaining on stderr).
// A driver the user names in SDL_VIDEODRIVER is left to SDL.
bool ChooseVideoDrivers(std::string& why_not) {
#if defined(__linux__)
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return true;
  const auto named = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
  };
  std::string drivers;
  if (named("DISPLAY")) drivers = "x11";
  if (named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) {
    why_not = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
#else
  static_cast<void>(why_not);
#endif
  return true;
}

bool WindowHost::Open(std::string& why_not) {
  if (!ChooseVideoDrivers(why_not)) return false;
  // The compositor is welcome: this is a window on the desktop, not a game taking the screen.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why_not = SDL_GetError();
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0') {
      why_not += std::string(", DISPLAY=") + display;
    }
    return false;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver == nullptr || !ShowsAWindow(driver)) {
    why_not = std::string("the '") + (driver != nullptr ? driver : "") + "' video driver shows nothing";
    SDL_Quit();
    return false;
  }
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const WindowSize size = FirstWindowSize(usable.w, usable.h);
  window_ = SDL_CreateWindow("promo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr && GraphicsCardDraws(window_)) {
    renderer_ = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  }
  // Without a graphics card, no vsync: SDL would only imitate it by sleeping to a guessed refresh,
  // fighting the frame clock. The window's own pixels, not a texture drawn by OpenGL, take the frames.
  if (window_ != nullptr && renderer_ == nullptr) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (renderer_ != nullptr) {
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  }
  if (picture_ == nullptr) {
    why_not = SDL_GetError();
    Close();
    return false;
  }
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight * 6 / 10);
  SDL_StopTextInput();  // Keystrokes come from key-down events; no input method is wanted.
  return true;
}

void WindowHost::Close() {
  if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
  if (picture_ != nullptr) SDL_DestroyTexture(picture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  sharp_ = picture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_Quit();
}

void WindowHost::OnKeyTest() {
  if (Pc().mode != VideoMode::kGraphics320x200) {
    TakeEvents();
    return;
  }
  // The second of two tests with nothing drawn between them is not a new frame.
  if (!watch_.ChangedSinceLastFrame()) return;
  if (!clock_.Started()) {
    clock_.Start(Clock::now());
  } else if (WaitForFrame()) {
    return;
  }
  const FrameFate fate = clock_.TakeFrame(Clock::now());
  watch_.MarkFrame();
  if (fate == FrameFate::kPresent && Visible()) Present();
  TakeEvents();
}

bool WindowHost::WaitForFrame() {
  for (;;) {
    const Clock::time_point due = clock_.NextFrameDue();
    const Clock::time_point now = Clock::now();
    if (now >= due) return false;
    // SDL waits in whole milliseconds; the last fraction is slept on the clock itself.
    const auto whole_ms = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
    if (whole_ms == 0) {
      std::this_thread::sleep_until(due);
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(whole_ms)) == 0) continue;
    Handle(event);
    if (hold_requested_) Hold();
    if (!Pc().keystrokes.Empty()) return true;
  }
}

void WindowHost::TakeEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
  if (hold_requested_) Hold();
}

void WindowHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The window's close button, or the desktop asking the program to end.
      Pc().keystrokes.Push(kCloseKeystroke);
      holding_ = false;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        redraw_ = true;
      }
      return;
    case SDL_KEYDOWN: {
      const KeyPress press = ClassifyKeyDown(event.key.keysym, event.key.repeat != 0);
      switch (press.action) {
        case KeyAction::kNothing:
          return;
        case KeyAction::kToggleFullScreen: {
          const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          return;
        }
        case KeyAction::kPause:
          if (!holding_) hold_requested_ = true;
          return;
        case KeyAction::kKeystroke:
          // As the BIOS does, the keystroke that ends a pause is consumed by it.
          if (holding_) {
            holding_ = false;
          } else {
            Pc().keystrokes.Push(press.keystroke);
          }
          return;
      }
      return;
    }
    default:
      return;
  }
}

void WindowHost::Hold() {
  hold_requested_ = false;
  holding_ = true;
  redraw_ = false;
  while (holding_) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) break;
    Handle(event);
    if (redraw_ && Visible()) Present();
    redraw_ = false;
  }
  // The held time is not made up afterwards: the pace starts again from now.
  clock_.Start(Clock::now());
}

bool WindowHost::Visible() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void WindowHost::Present() {
  const EmulatedPc& pc = Pc();
  std::array<Uint32, kPaletteEntries> colours{};
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    colours[entry] = 0xFF000000u | Expand(pc.dac[3 * entry]) << 16 | Expand(pc.dac[3 * entry + 1]) << 8 |
                     Expand(pc.dac[3 * entry + 2]);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
    const std::uint8_t* source = pc.screen_segment.data() + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[source[x]];
  }
  SDL_UnlockTexture(picture_);

  int output_width = 0;
  int output_height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &output_width, &output_height) != 0) return;
  const PictureFit fit = FitPicture(output_width, output_height);
  if (fit.width == 0) return;
  if (sharp_ == nullptr || fit.sharp_width != sharp_width_ || fit.sharp_height != sharp_height_) {
    if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, fit.sharp_width,
                               fit.sharp_height);
    sharp_width_ = fit.sharp_width;
    sharp_height_ = fit.sharp_height;
    if (sharp_ != nullptr) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
  }
  SDL_Texture* shown = picture_;
  if (sharp_ != nullptr && SDL_SetRenderTarget(renderer_, sharp_) == 0) {
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    shown = sharp_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect where{fit.x, fit.y, fit.width, fit.height};
  SDL_RenderCopy(renderer_, shown, nullptr, &where);
  SDL_RenderPresent(renderer_);
}

}  // namespace

std::unique_ptr<Host> OpenWindowHost(std::string& why_not) {
  auto host = std::make_unique<WindowHost>();
  if (!host->Open(why_not)) return nullptr;
  return host;
}

}  // namespace platform
