/*
 * Checks that the checksum accepts the built-in texts and changes under each of six alterations.
 * CopyOf makes writable copies, an alteration edits them in place, and ChecksumOf passes them on
 * as the pair of pointers that MessageChecksum takes.
 */
#include "promo/message_integrity.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "promo/data/message_texts.h"

namespace promo_test {
namespace {

using promo::MessageChecksum;

// Byte 0 of a text is its length and is copied too, so a text of 208 characters gives 209 bytes
// and index 10 is its tenth character.
std::vector<std::uint8_t> CopyOf(int text) {
  const promo::MessageText* bytes = promo::kMessageTexts[text];
  return {bytes, bytes + 1 + bytes[0]};
}

std::uint16_t ChecksumOf(const std::vector<std::uint8_t>& text0, const std::vector<std::uint8_t>& text1) {
  const promo::MessageText* const texts[2] = {text0.data(), text1.data()};
  return MessageChecksum(texts);
}

TEST(MessageIntegrityTest, TheBuiltInTextsMatchTheBuiltInChecksum) {
  EXPECT_EQ(MessageChecksum(promo::kMessageTexts), promo::kMessageChecksum);
}

TEST(MessageIntegrityTest, AnyAlterationIsRefused) {
  const std::pair<const char*, std::function<void(std::vector<std::uint8_t>&, std::vector<std::uint8_t>&)>>
      kAlterations[] = {
          {"one letter of text 0", [](auto& t0, auto&) { t0[10] = 'X'; }},
          {"the last space of text 1", [](auto&, auto& t1) { t1.back() = '.'; }},
          {"two neighbours exchanged", [](auto& t0, auto&) { std::swap(t0[20], t0[21]); }},
          {"two far-apart letters exchanged", [](auto& t0, auto&) { std::swap(t0[5], t0[150]); }},
          {"a text shortened", [](auto&, auto& t1) { t1.pop_back(), t1[0] = static_cast<std::uint8_t>(t1[0] - 1); }},
          {"the texts exchanged", [](auto& t0, auto& t1) { std::swap(t0, t1); }},
      };
  for (const auto& [name, alter] : kAlterations) {
    std::vector<std::uint8_t> text0 = CopyOf(0), text1 = CopyOf(1);
    // With the untouched copies known to match, a difference after alter can only come from the
    // alteration.
    ASSERT_EQ(ChecksumOf(text0, text1), promo::kMessageChecksum);
    alter(text0, text1);
    // An exchange of two equal letters would change nothing and fail here, so the positions
    // swapped above must hold different ones.
    EXPECT_NE(ChecksumOf(text0, text1), promo::kMessageChecksum) << name;
  }
}

}  // namespace
}  // namespace promo_test
