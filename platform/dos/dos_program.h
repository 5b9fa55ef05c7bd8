// What each .COM built on the DOS platform supplies: its entry, and what it does at the two moments
// where the platform meets the world. The promo itself does nothing there; the capture build used by
// the tests scripts its keystroke and takes its picture there.
#ifndef PROMO_PLATFORM_DOS_DOS_PROGRAM_H_
#define PROMO_PLATFORM_DOS_DOS_PROGRAM_H_

#include "platform/platform.h"

// Called once by the start-up, with the segments, the stack, .bss and the constructors ready and
// GS on screen memory. Never returns.
extern "C" [[noreturn]] void DosMain();

namespace platform::dos {

// Checks what the program needs of the machine that the start-up cannot: a VGA. Ends the program
// through ExitWithError otherwise.
void StartUp();

// From SetVideoMode, before the BIOS switches: the outgoing picture is still on the screen and in
// the DAC.
void BeforeVideoMode(VideoMode next);

// From KeyWaiting, before it asks the keyboard BIOS.
void OnKeyTest();

}  // namespace platform::dos

#endif  // PROMO_PLATFORM_DOS_DOS_PROGRAM_H_
