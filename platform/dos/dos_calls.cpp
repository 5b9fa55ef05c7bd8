#include "platform/dos/dos_calls.h"

#include "platform/dos/interrupt.h"

namespace platform::dos {
namespace {

constexpr std::uint8_t kDos = 0x21;

constexpr std::uint16_t kCreateFile = 0x3C00;  // AL: no attributes, an ordinary file.
constexpr std::uint16_t kCloseHandle = 0x3E00;
constexpr std::uint16_t kWriteHandle = 0x4000;
constexpr std::uint16_t kTerminate = 0x4C00;

// The command tail lives in the program segment prefix, which shares the program's segment:
// offset 80h holds its length, 81h its characters, ended by a CR.
constexpr std::uintptr_t kCommandTailOffset = 0x80;
constexpr int kCommandTailMaximum = 126;

}  // namespace

bool WriteToHandle(FileHandle handle, const void* bytes, std::uint16_t count) {
  const Registers out =
      Interrupt<kDos>({.ax = kWriteHandle, .bx = handle, .cx = count, .dx = OffsetOf(bytes)});
  return !out.carry && out.ax == count;
}

bool WriteLine(FileHandle handle, const char* text) {
  std::uint16_t length = 0;
  while (text[length] != '\0') ++length;
  static constexpr char kLineEnd[] = {'\r', '\n'};
  return WriteToHandle(handle, text, length) && WriteToHandle(handle, kLineEnd, sizeof kLineEnd);
}

bool CreateFile(const char* path, FileHandle& handle) {
  const Registers out = Interrupt<kDos>({.ax = kCreateFile, .cx = 0, .dx = OffsetOf(path)});
  handle = out.ax;
  return !out.carry;
}

void CloseHandle(FileHandle handle) { Interrupt<kDos>({.ax = kCloseHandle, .bx = handle}); }

void Terminate(std::uint8_t exit_code) {
  Interrupt<kDos>({.ax = static_cast<std::uint16_t>(kTerminate | exit_code)});
  __builtin_unreachable();
}

const char* CommandTail() {
  auto* const tail = reinterpret_cast<char*>(kCommandTailOffset);
  int length = static_cast<unsigned char>(tail[0]);
  if (length > kCommandTailMaximum) length = kCommandTailMaximum;
  tail[1 + length] = '\0';
  return tail + 1;
}

}  // namespace platform::dos
