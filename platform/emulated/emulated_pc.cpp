#include "platform/emulated/emulated_pc.h"

#include <algorithm>
#include <cstdlib>

#include "platform/emulated/vga_default_palette.h"

namespace platform {
namespace {

EmulatedPc pc;
Host* host = nullptr;

Host& ActiveHost() { return *host; }

}  // namespace

EmulatedPc& Pc() { return pc; }

void PowerOn(Host& new_host) {
  host = &new_host;
  pc.screen_segment.fill(0);
  pc.dac.fill(0);
  pc.mode = VideoMode::kText80x25;
  pc.keystrokes.Clear();
}

ScreenByte* FrameBuffer() { return pc.screen_segment.data(); }

void SetVideoMode(VideoMode mode) {
  ActiveHost().BeforeVideoMode(mode);
  pc.mode = mode;
  if (mode == VideoMode::kGraphics320x200) {
    pc.screen_segment.fill(0);
    pc.dac = kVgaDefaultPalette;
  }
  // Text mode shows a cleared 80 x 25 screen; a cleared text screen shows nothing but colour 0,
  // so the DAC is left as it stands.
}

void ReadDacBlock(std::int16_t first, std::int16_t count, std::uint8_t* buffer) {
  std::copy_n(pc.dac.begin() + 3 * first, 3 * count, buffer);
}

void WriteDacBlock(std::int16_t first, std::int16_t count, const std::uint8_t* buffer) {
  for (int i = 0; i < 3 * count; ++i) pc.dac[3 * first + i] = buffer[i] & 0x3F;
}

bool KeyWaiting() {
  ActiveHost().OnKeyTest();
  return !pc.keystrokes.Empty();
}

// A host's Exit never returns; the abort only keeps that promise should one break it.
void ExitProgram(std::uint8_t exit_code) {
  ActiveHost().Exit(exit_code, nullptr);
  std::abort();
}

void ExitWithError(const char* message) {
  ActiveHost().Exit(1, message);
  std::abort();
}

}  // namespace platform
