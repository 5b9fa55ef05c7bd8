/*
 * Turns each BIOS service into a plain function: the arguments are loaded into registers,
 * Interrupt makes the call, and the answer is read from AX, BL or the zero flag. Nothing is kept
 * between calls. Buffers travel as bare offsets, so they must lie in the program's own segment.
 */
#include "platform/dos/bios.h"

#include "platform/dos/interrupt.h"

namespace platform::dos {
namespace {

constexpr std::uint8_t kVideoBios = 0x10;
constexpr std::uint8_t kKeyboardBios = 0x16;

constexpr std::uint16_t kDisplayCombination = 0x1A00;
constexpr std::uint8_t kDisplayCombinationKnown = 0x1A;
constexpr std::uint8_t kVgaMonochrome = 0x07;
constexpr std::uint8_t kVgaColour = 0x08;

constexpr std::uint16_t kReadDacBlock = 0x1017;
constexpr std::uint16_t kWriteDacBlock = 0x1012;

constexpr std::uint16_t kTakeKeystroke = 0x0000;
constexpr std::uint16_t kKeystrokeStatus = 0x0100;
constexpr std::uint16_t kQueueKeystroke = 0x0500;

std::uint8_t Low(std::uint16_t word) { return static_cast<std::uint8_t>(word); }

}  // namespace

bool VgaActive() {
  const Registers out = Interrupt<kVideoBios>({.ax = kDisplayCombination});
  const std::uint8_t active_display = Low(out.bx);
  // AL goes in as 00h, so a BIOS that leaves AX alone fails the first test and a stray BL is not
  // taken for a VGA.
  return Low(out.ax) == kDisplayCombinationKnown &&
         (active_display == kVgaMonochrome || active_display == kVgaColour);
}

// Widening the mode leaves AH zero, which selects the function: mode 13h goes in as AX 0013h.
void SetBiosVideoMode(std::uint8_t mode) { Interrupt<kVideoBios>({.ax = mode}); }

void ReadDac(std::uint16_t first, std::uint16_t count, std::uint8_t* buffer) {
  Interrupt<kVideoBios>({.ax = kReadDacBlock, .bx = first, .cx = count, .dx = OffsetOf(buffer)});
}

void WriteDac(std::uint16_t first, std::uint16_t count, const std::uint8_t* buffer) {
  Interrupt<kVideoBios>({.ax = kWriteDacBlock, .bx = first, .cx = count, .dx = OffsetOf(buffer)});
}

bool KeystrokeQueued() { return !Interrupt<kKeyboardBios>({.ax = kKeystrokeStatus}).zero; }

BiosKeystroke TakeKeystroke() { return Interrupt<kKeyboardBios>({.ax = kTakeKeystroke}).ax; }

bool QueueKeystroke(BiosKeystroke keystroke) {
  // The BIOS answers AL 0 when it stored the keystroke and 1 when there was no room.
  return Low(Interrupt<kKeyboardBios>({.ax = kQueueKeystroke, .cx = keystroke}).ax) == 0;
}

}  // namespace platform::dos
