/*
 * Implements the ring: Push writes at tail_, Peek and Take read at head_, and both indexes wrap at
 * kSlots.
 */
#include "platform/emulated/keystroke_queue.h"

namespace platform {

bool KeystrokeQueue::Push(Keystroke keystroke) {
  const int next = (tail_ + 1) % kSlots;
  // One slot stays unused, since head_ equal to tail_ already means empty.
  if (next == head_) return false;
  slots_[tail_] = keystroke;
  tail_ = next;
  return true;
}

std::optional<Keystroke> KeystrokeQueue::Peek() const {
  if (Empty()) return std::nullopt;
  return slots_[head_];
}

std::optional<Keystroke> KeystrokeQueue::Take() {
  if (Empty()) return std::nullopt;
  const Keystroke keystroke = slots_[head_];
  head_ = (head_ + 1) % kSlots;
  return keystroke;
}

// Adding kSlots keeps the difference from going negative after a wrap: head_ 14 and tail_ 2 give
// 4.
int KeystrokeQueue::Size() const { return (tail_ - head_ + kSlots) % kSlots; }

}  // namespace platform
