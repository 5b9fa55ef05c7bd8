/*
 * Runs a bitwise CRC, highest bit first, over both texts as one stream, the running value carrying
 * over from text 0 to text 1.
 */
#include "promo/message_integrity.h"

namespace promo {
namespace {

constexpr std::uint16_t kPolynomial = 0x1021;

std::uint16_t AddByte(std::uint16_t crc, std::uint8_t byte) {
  crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
  for (int bit = 0; bit < 8; ++bit) {
    crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ kPolynomial : crc << 1);
  }
  return crc;
}

}  // namespace

std::uint16_t MessageChecksum(const MessageText* const (&texts)[kMessageTextCount]) {
  std::uint16_t crc = 0xFFFF;
  for (const MessageText* text : texts) {
    // The bound is inclusive because byte 0 is the length: n + 1 bytes go in.
    for (int i = 0; i <= text[0]; ++i) crc = AddByte(crc, text[i]);
  }
  return crc;
}

}  // namespace promo
