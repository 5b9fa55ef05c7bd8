// The machine header's services on a real PC: the video BIOS, the keyboard BIOS and DOS.
#include "platform/platform.h"

#include "platform/dos/bios.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_program.h"

namespace platform {
namespace {

// Nothing of the machine is changed by the start-up beyond the program's own registers: no
// interrupt vector is taken over (Ctrl-Break simply queues a keystroke, which ends the promo like
// any other), so there is none to put back. What the end undoes is the standard input and output.
[[noreturn]] void End(std::uint8_t exit_code) {
  dos::CloseHandle(dos::kStandardInput);
  dos::CloseHandle(dos::kStandardOutput);
  dos::Terminate(exit_code);
}

}  // namespace

// GS holds segment A000h from the start-up on, so offset 0 of the GS-relative space is the first
// byte of screen memory. This is the only place that knows the pointer is null: callers in other
// files only ever add 16-bit offsets to it.
ScreenByte* FrameBuffer() { return nullptr; }

void SetVideoMode(VideoMode mode) {
  dos::BeforeVideoMode(mode);
  dos::SetBiosVideoMode(static_cast<std::uint8_t>(mode));
}

void ReadDacBlock(std::int16_t first, std::int16_t count, std::uint8_t* buffer) {
  dos::ReadDac(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(count), buffer);
}

void WriteDacBlock(std::int16_t first, std::int16_t count, const std::uint8_t* buffer) {
  dos::WriteDac(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(count), buffer);
}

bool KeyWaiting() {
  dos::OnKeyTest();
  return dos::KeystrokeQueued();
}

void ExitProgram(std::uint8_t exit_code) { End(exit_code); }

void ExitWithError(const char* message) {
  dos::WriteLine(dos::kStandardError, message);
  End(1);
}

namespace dos {

void StartUp() {
  if (!VgaActive()) ExitWithError("promo: needs a VGA display adapter");
}

}  // namespace dos
}  // namespace platform
