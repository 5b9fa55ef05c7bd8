// The video and keyboard BIOS functions the DOS build uses, by name.
#ifndef PROMO_PLATFORM_DOS_BIOS_H_
#define PROMO_PLATFORM_DOS_BIOS_H_

#include <cstdint>

namespace platform::dos {

// Interrupt 10h, function 1Ah, subfunction 00h: whether the active display is a VGA, colour or
// monochrome. Older adapters do not know the function.
bool VgaActive();

// Interrupt 10h, function 00h.
void SetBiosVideoMode(std::uint8_t mode);

// Interrupt 10h, function 10h, subfunctions 17h and 12h: `count` DAC entries from `first`, three
// bytes each, to and from `buffer`.
void ReadDac(std::uint16_t first, std::uint16_t count, std::uint8_t* buffer);
void WriteDac(std::uint16_t first, std::uint16_t count, const std::uint8_t* buffer);

// A keystroke as the BIOS queues it: scan code in the high byte, character in the low byte.
using BiosKeystroke = std::uint16_t;

// Interrupt 16h, function 01h: whether a keystroke is queued. Takes nothing out.
bool KeystrokeQueued();

// Interrupt 16h, function 00h: takes the oldest keystroke out of the queue, waiting for one if
// there is none.
BiosKeystroke TakeKeystroke();

// Interrupt 16h, function 05h: queues `keystroke` as if it had been typed. False when the queue
// (15 keystrokes) is full.
bool QueueKeystroke(BiosKeystroke keystroke);

}  // namespace platform::dos

#endif  // PROMO_PLATFORM_DOS_BIOS_H_
