#ifndef PROMO_PLATFORM_EMULATED_KEYSTROKE_QUEUE_H_
#define PROMO_PLATFORM_EMULATED_KEYSTROKE_QUEUE_H_

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

// A keystroke as the keyboard BIOS queues it: scan code in the high byte, character in the low.
using Keystroke = std::uint16_t;

// The BIOS type-ahead buffer: a ring of 16 words of which at most 15 are ever in use, so a full
// buffer refuses the next keystroke (a PC beeps) rather than losing an old one.
class KeystrokeQueue {
 public:
  static constexpr int kCapacity = 15;

  // Queues a keystroke; false when the buffer is full and it was dropped.
  bool Push(Keystroke keystroke);
  // The oldest keystroke, left in the queue (interrupt 16h, function 01h).
  std::optional<Keystroke> Peek() const;
  // The oldest keystroke, taken out (interrupt 16h, function 00h).
  std::optional<Keystroke> Take();
  bool Empty() const { return head_ == tail_; }
  int Size() const;
  void Clear() { head_ = tail_ = 0; }

 private:
  static constexpr int kSlots = kCapacity + 1;
  std::array<Keystroke, kSlots> slots_{};
  int head_ = 0;  // The next keystroke to read.
  int tail_ = 0;  // Where the next keystroke goes.
};

}  // namespace platform

#endif  // PROMO_PLATFORM_EMULATED_KEYSTROKE_QUEUE_H_
