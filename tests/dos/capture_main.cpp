// PROMOCAP.COM: the promo on the DOS platform with a scripted keyboard, for comparison with the host
// build. `PROMOCAP FILE STEPS` queues one keystroke right after STEPS column steps, through the
// keyboard BIOS, so the promo ends there; `PROMOCAP FILE` scripts nothing, for a keystroke queued
// before it starts. When the promo sets text mode, the last graphics picture goes to FILE as the
// 64,000 screen bytes and then the 768 DAC bytes, the layout of `promo-capture --raw`.
#include <cstdint>

#include "platform/dos/bios.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_program.h"
#include "promo/run_promo.h"

namespace {

using platform::dos::FileHandle;

constexpr platform::dos::BiosKeystroke kSpaceBar = 0x3920;
constexpr std::uint32_t kMostSteps = 100'000'000;
constexpr int kPathBytes = 64;

char capture_path[kPathBytes];
FileHandle capture_file;
bool key_scripted = false;
std::uint32_t key_test_to_script = 0;
std::uint32_t key_tests = 0;
std::uint8_t row[platform::kScreenWidth];
std::uint8_t dac[platform::kPaletteBytes];

[[noreturn]] void Usage() {
  platform::ExitWithError("promocap: usage: PROMOCAP FILE [STEPS]  (STEPS a number up to 100000000)");
}

const char* SkipSpaces(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

// FILE and STEPS from the command tail.
void ParseCommandTail() {
  const char* text = SkipSpaces(platform::dos::CommandTail());
  int length = 0;
  while (*text != '\0' && *text != ' ' && *text != '\t') {
    if (length == kPathBytes - 1) Usage();
    capture_path[length++] = *text++;
  }
  if (length == 0) Usage();
  text = SkipSpaces(text);
  if (*text == '\0') return;
  std::uint32_t steps = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    steps = 10 * steps + static_cast<std::uint32_t>(*text - '0');
    if (steps > kMostSteps) Usage();
  }
  if (*SkipSpaces(text) != '\0') Usage();
  key_scripted = true;
  key_test_to_script = static_cast<std::uint32_t>(promo::FirstKeyTestAfter(steps));
}

void WriteCapture() {
  const platform::ScreenByte* pixel = platform::FrameBuffer();
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (std::uint8_t& byte : row) byte = *pixel++;
    platform::dos::WriteToHandle(capture_file, row, sizeof row);
  }
  platform::dos::ReadDac(0, platform::kPaletteEntries, dac);
  platform::dos::WriteToHandle(capture_file, dac, sizeof dac);
  platform::dos::CloseHandle(capture_file);
}

}  // namespace

namespace platform::dos {

// A short or missing file is how a failed write shows: the display is in use by then, and the promo
// ends with code 0 whatever happens here.
void BeforeVideoMode(VideoMode next) {
  if (next == VideoMode::kText80x25) WriteCapture();
}

void OnKeyTest() {
  if (key_scripted && key_tests == key_test_to_script) QueueKeystroke(kSpaceBar);
  ++key_tests;
}

}  // namespace platform::dos

extern "C" void DosMain() {
  ParseCommandTail();
  platform::dos::StartUp();
  // Opened before the display is touched, so that a file DOS refuses is reported in text mode.
  if (!platform::dos::CreateFile(capture_path, capture_file)) {
    platform::ExitWithError("promocap: cannot create the capture file");
  }
  promo::RunPromo();
}
