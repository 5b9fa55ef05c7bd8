// The guard that keeps the program from showing a message that is not the one it was built with.
#ifndef PROMO_PROMO_MESSAGE_INTEGRITY_H_
#define PROMO_PROMO_MESSAGE_INTEGRITY_H_

#include <cstdint>

#include "promo/data/message_texts.h"

namespace promo {

// CRC-16/CCITT (polynomial 1021h, start FFFFh) over both texts, length bytes included, text 0
// first. Any change of a single character, and any exchange of two, changes it.
std::uint16_t MessageChecksum(const MessageText* const (&texts)[kMessageTextCount]);

// The checksum of the texts as written. Whoever changes a text changes this too.
inline constexpr std::uint16_t kMessageChecksum = 0x1E12;

}  // namespace promo

#endif  // PROMO_PROMO_MESSAGE_INTEGRITY_H_
