// A software interrupt into the BIOS or DOS from compiled real-mode code.
#ifndef PROMO_PLATFORM_DOS_INTERRUPT_H_
#define PROMO_PLATFORM_DOS_INTERRUPT_H_

#include <cstdint>

namespace platform::dos {

// The registers a BIOS or DOS function takes and gives. Buffers are passed as 16-bit offsets: DS and
// ES stay on the program's one segment for the whole run.
struct Registers {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  bool carry = false;  // Given back: how DOS reports a failed call.
  bool zero = false;   // Given back: how the keyboard BIOS reports an empty queue.
};

// Calls interrupt kVector with `in` and returns the registers as the handler left them. Old BIOSes
// may use any register, and real-mode code is free to touch the upper halves of the 32-bit ones
// that the compiled code relies on, so everything the compiler does not hand over is saved here,
// GS (screen memory) included.
template <std::uint8_t kVector>
Registers Interrupt(Registers in) {
  std::uint32_t ax = in.ax;
  std::uint32_t bx = in.bx;
  std::uint32_t cx = in.cx;
  std::uint32_t dx = in.dx;
  bool carry;
  bool zero;
  asm volatile(
      "pushl %%ebp\n\t"
      "pushl %%esi\n\t"
      "pushl %%edi\n\t"
      "pushw %%gs\n\t"
      "int %[vector]\n\t"
      "popw %%gs\n\t"
      "popl %%edi\n\t"
      "popl %%esi\n\t"
      "popl %%ebp"
      : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx), "=@ccc"(carry), "=@ccz"(zero)
      : [vector] "i"(kVector)
      : "memory");
  return {static_cast<std::uint16_t>(ax), static_cast<std::uint16_t>(bx),
          static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(dx), carry, zero};
}

// The offset of an object of the program's segment, as the BIOS and DOS take it in DX.
inline std::uint16_t OffsetOf(const void* object) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(object));
}

}  // namespace platform::dos

#endif  // PROMO_PLATFORM_DOS_INTERRUPT_H_
