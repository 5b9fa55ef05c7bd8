// TEXTSHOT.COM: writes what the 80 x 25 text screen shows, line by line with trailing spaces taken
// off, on the standard output, as read back through the video BIOS. For seeing a message that a
// program has written on the screen, where DOS cannot redirect it.
#include <cstdint>

#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_program.h"
#include "platform/dos/interrupt.h"

namespace {

constexpr std::uint8_t kVideoBios = 0x10;
constexpr std::uint16_t kSetCursor = 0x0200;        // BH page, DH row, DL column.
constexpr std::uint16_t kReadCharacter = 0x0800;    // BH page; AL the character.
constexpr std::uint16_t kReadCursor = 0x0300;       // BH page; DX the position.
constexpr int kColumns = 80;
constexpr int kRows = 25;

char line[kColumns + 1];

}  // namespace

extern "C" void DosMain() {
  using platform::dos::Interrupt;
  const std::uint16_t cursor = Interrupt<kVideoBios>({.ax = kReadCursor}).dx;
  bool written = true;
  for (int row = 0; row < kRows; ++row) {
    int length = 0;
    for (int column = 0; column < kColumns; ++column) {
      Interrupt<kVideoBios>({.ax = kSetCursor, .dx = static_cast<std::uint16_t>(row << 8 | column)});
      const auto character = static_cast<char>(Interrupt<kVideoBios>({.ax = kReadCharacter}).ax);
      line[column] = character == '\0' ? ' ' : character;
      if (line[column] != ' ') length = column + 1;
    }
    line[length] = '\0';
    written = platform::dos::WriteLine(platform::dos::kStandardOutput, line) && written;
  }
  Interrupt<kVideoBios>({.ax = kSetCursor, .dx = cursor});
  platform::dos::Terminate(written ? 0 : 1);
}
