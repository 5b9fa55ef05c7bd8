/*
 * Builds two message texts at compile time, each a length followed by its characters, and
 * publishes them through a table of pointers.
 */
#include "promo/data/message_texts.h"

#include <array>
#include <cstddef>

namespace promo {
namespace {

// Puts the length byte in front of a string literal, leaving its terminating NUL behind.
template <std::size_t kSize>
constexpr std::array<MessageText, kSize> LengthPrefixed(const char (&characters)[kSize]) {
  // kSize counts the NUL, so 256 is the limit: 255 characters, the most a length byte can hold.
  static_assert(kSize >= 2 && kSize <= 256, "a message text holds 1 to 255 characters");
  std::array<MessageText, kSize> text{};
  text[0] = static_cast<MessageText>(kSize - 1);
  // Stops short of the NUL, whose room the length takes: "AB" has kSize 3 and becomes 2, 'A', 'B'.
  for (std::size_t i = 0; i + 1 < kSize; ++i) text[i + 1] = static_cast<MessageText>(characters[i]);
  return text;
}

constexpr auto kText0 = LengthPrefixed(
    "    THANK YOU FOR USING PAGEWREN 1.4, THE TEXT FILE BROWSER FOR YOUR PC. IT SHOWS ANY TEXT "
    "FILE ON SCREEN, PAGE BY PAGE, AND FINDS A WORD IN IT AS FAST AS YOU TYPE. TO INSTALL "
    "PAGEWREN, COPY PAGEWREN.EXE INTO");

constexpr auto kText1 = LengthPrefixed(
    " ANY DIRECTORY ON YOUR PATH. TO REMOVE IT, JUST DELETE THAT ONE FILE: IT WRITES NOTHING ELSE "
    "TO YOUR DISK. FIND THE NEW VERSIONS ON THE MOSSY CELLAR BBS (555-0142) AND THE NIGHT HARBOR "
    "BBS (555-0187). HAPPY READING!"
    "                                ");

// An edit that changes either length, trailing spaces included, stops the build here.
static_assert(kText0.size() == 1 + 208 && kText1.size() == 1 + 247);

}  // namespace

// The pointers carry no size; a text's first element alone tells where it ends.
const MessageText* const kMessageTexts[kMessageTextCount] = {kText0.data(), kText1.data()};

}  // namespace promo
