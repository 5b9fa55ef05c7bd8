#ifndef PROMO_PROMO_DATA_MESSAGE_TEXTS_H_
#define PROMO_PROMO_DATA_MESSAGE_TEXTS_H_

#include <cstdint>

namespace promo {

// A MessageText is a length byte n (1 to 255) followed by n character codes; characters are
// numbered from 1, so character i is byte i.
using MessageText = std::uint8_t;

inline constexpr int kMessageTextCount = 2;

// The two halves of the message, shown alternately: text 0 breaks off mid-sentence and text 1 goes
// on from there, ending in enough spaces to clear the band before text 0 comes round again.
extern const MessageText* const kMessageTexts[kMessageTextCount];

}  // namespace promo

#endif  // PROMO_PROMO_DATA_MESSAGE_TEXTS_H_
