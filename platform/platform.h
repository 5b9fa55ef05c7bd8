// The promo's whole view of the machine: screen memory, the video modes, the palette DAC, the
// keyboard test and the program's end. This is all the program knows of the PC it runs on; every host
// (a window, a terminal, a web page, headless, or DOS itself) provides exactly these.
//
// The program is single-threaded and calls these services only from its own loop, in this order:
// SetVideoMode(kGraphics320x200), ReadDacBlock, WriteDacBlock, then KeyWaiting again and again, and at
// the end SetVideoMode(kText80x25) and ExitProgram.
#ifndef PROMO_PLATFORM_PLATFORM_H_
#define PROMO_PLATFORM_PLATFORM_H_

#include <cstdint>

namespace platform {

// One byte of screen memory. On DOS this is a byte in the segment at A000h, reached through a
// segment register; on the hosts it is a byte of the emulated adapter's memory. Only single bytes
// are ever read or written through it, never blocks.
#if defined(PROMO_PLATFORM_DOS)
using ScreenByte = __attribute__((address_space(256))) std::uint8_t;
#else
using ScreenByte = std::uint8_t;
#endif

// A pixel's place in screen memory: 320 * y + x. Unsigned 16-bit, so arithmetic on it wraps modulo
// 65,536 and can never leave the 64 KiB segment.
using ScreenOffset = std::uint16_t;

inline constexpr std::int16_t kScreenWidth = 320;
inline constexpr std::int16_t kScreenHeight = 200;

// The screen memory of the 320 x 200 mode: the whole 64 KiB segment, of which the screen is the first
// 64,000 bytes, one palette index a pixel, rows from the top, each from the left.
// Callers: the scroll band (reads and writes) and the sprite mover (writes), any time after
// SetVideoMode(kGraphics320x200). Promise: what is written shows with no further call; the host
// presents it at its own moments (see KeyWaiting). The pointer stays valid for the whole run.
ScreenByte* FrameBuffer();

// Video BIOS interrupt 10h, function 00h.
enum class VideoMode : std::uint8_t {
  kText80x25 = 0x03,        // 80 x 25 colour text, screen cleared: the end of the graphics display.
  kGraphics320x200 = 0x13,  // 320 x 200 with 256 colours.
};

// Called once at start-up with kGraphics320x200 and once at the end with kText80x25.
// Promise for kGraphics320x200: all 65,536 bytes of the FrameBuffer are 0 and the DAC holds the
// BIOS's default 256 colours, entry 0 black. For kText80x25: the text screen, cleared.
void SetVideoMode(VideoMode mode);

// The palette: 256 entries of red, green and blue, entry 0 first, 768 bytes. Each component is a
// level from 0 to 63; of a byte written only the low 6 bits count.
inline constexpr int kPaletteEntries = 256;
inline constexpr int kPaletteBytes = 3 * kPaletteEntries;

// Interrupt 10h, function 10h, subfunction 17h. Called once, by the palette set-up, with first entry
// 0 and count 256. Promise: buffer[0 .. 3 * count) receives entries first to first + count - 1 as the
// DAC holds them (each component 0 to 63). first + count is at most 256.
void ReadDacBlock(std::int16_t first, std::int16_t count, std::uint8_t* buffer);

// Interrupt 10h, function 10h, subfunction 12h. Called once, right after ReadDacBlock, with the same
// range. Promise: from now on those entries show the buffer's colours, low 6 bits of each byte. The
// DAC copies the bytes: the buffer may change afterwards.
void WriteDacBlock(std::int16_t first, std::int16_t count, const std::uint8_t* buffer);

// Keyboard BIOS interrupt 16h, function 01h. Called at the start of every ColumnStep and once more
// after every character. Promise: true while a keystroke is queued; nothing is taken out of the
// queue, so the key that ends the program is left for whatever reads the keyboard next. Keys that
// queue nothing on a PC (Shift, Ctrl, Alt or a lock key alone) are never seen.
// This is also where a host meets the world: a live host may wait here for its next frame, present
// the screen and take in input; the headless host and DOS return at once.
bool KeyWaiting();

// DOS interrupt 21h, function 4Ch. Called once, after SetVideoMode(kText80x25), with exit code 0.
// Ends the program and does not return. Before ending, the host undoes its own start (a window is
// closed, a terminal restored as it was found); the headless host hands control back to its caller.
[[noreturn]] void ExitProgram(std::uint8_t exit_code);

// Ends the program with exit code 1 after writing `message` as one line on the standard error.
// Called only at start-up, before the display has been touched, when the program refuses to run.
[[noreturn]] void ExitWithError(const char* message);

}  // namespace platform

#endif  // PROMO_PLATFORM_PLATFORM_H_
