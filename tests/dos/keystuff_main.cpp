// KEYSTUFF.COM: queues one space-bar keystroke in the BIOS keyboard buffer, as if it had been typed,
// for the program run next to find.
#include "platform/dos/bios.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_program.h"

extern "C" void DosMain() {
  constexpr platform::dos::BiosKeystroke kSpaceBar = 0x3920;
  if (!platform::dos::QueueKeystroke(kSpaceBar)) {
    platform::dos::WriteLine(platform::dos::kStandardError, "keystuff: the keyboard buffer is full");
    platform::dos::Terminate(1);
  }
  platform::dos::Terminate(0);
}
