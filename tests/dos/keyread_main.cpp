// KEYREAD.COM: takes the oldest keystroke out of the BIOS keyboard buffer and writes it on the
// standard output as four hexadecimal digits, scan code then character ("KEY 1E61"), or "NONE" when
// nothing is queued.
#include <cstdint>

#include "platform/dos/bios.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_program.h"

extern "C" void DosMain() {
  using platform::dos::kStandardOutput;
  if (!platform::dos::KeystrokeQueued()) {
    platform::dos::WriteLine(kStandardOutput, "NONE");
    platform::dos::Terminate(0);
  }
  const platform::dos::BiosKeystroke keystroke = platform::dos::TakeKeystroke();
  char line[] = "KEY ....";
  for (int digit = 0; digit < 4; ++digit) {
    const int nibble = (keystroke >> (12 - 4 * digit)) & 0xF;
    line[4 + digit] = "0123456789ABCDEF"[nibble];
  }
  platform::dos::Terminate(platform::dos::WriteLine(kStandardOutput, line) ? 0 : 1);
}
