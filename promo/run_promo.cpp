/*
 * Checks the built-in message, sets up the display and then repeats one step: a glyph column
 * enters the band, the band shifts, the balls move. Nine steps use up one character, after which
 * the message cursor advances. A queued keystroke ends the loop at the start of a step or between
 * characters.
 */
#include "promo/run_promo.h"

#include "platform/platform.h"
#include "promo/data/ball_image.h"
#include "promo/data/message_texts.h"
#include "promo/message_integrity.h"
#include "promo/scroll_band.h"
#include "promo/sprite_paths.h"

namespace promo {
namespace {

constexpr int kRampFirstEntry = 192;

std::uint8_t palette_buffer[platform::kPaletteBytes];

[[noreturn]] void EndSequence() {
  platform::SetVideoMode(platform::VideoMode::kText80x25);
  platform::ExitProgram(0);
}

}  // namespace

void SetupPalette() {
  platform::ReadDacBlock(0, platform::kPaletteEntries, palette_buffer);
  // Byte (192 - i) mod 256, of which the DAC keeps the low six bits: entry 192 black, 193 full white,
  // then one level darker each entry down to level 1 at entry 255.
  for (int i = kRampFirstEntry; i < platform::kPaletteEntries; ++i) {
    // For i = 193 this is -1, stored as 255, whose low six bits are 63.
    const auto level = static_cast<std::uint8_t>(kRampFirstEntry - i);
    palette_buffer[3 * i] = palette_buffer[3 * i + 1] = palette_buffer[3 * i + 2] = level;
  }
  platform::WriteDacBlock(0, platform::kPaletteEntries, palette_buffer);
}

void ColumnStep(std::int16_t column) {
  if (platform::KeyWaiting()) EndSequence();
  DrawGlyphColumn(column);
  ShiftScrollBand();
  UpdateSprites();
}

void RunPromo() {
  message_cursor.text = 0;
  // Comes before the mode is set, so a refused message leaves the display as it was.
  if (MessageChecksum(kMessageTexts) != kMessageChecksum) {
    platform::ExitWithError("promo: the built-in message has been altered; refusing to show it");
  }
  sprite_image = kBallImage.data();
  for (std::uint8_t& placed : sprite_slots.placed) placed = 0;
  platform::SetVideoMode(platform::VideoMode::kGraphics320x200);
  // Has to follow the mode set, which loads default colours over the whole palette.
  SetupPalette();
  message_cursor.index = 1;
  path_phase = 0;
  for (;;) {
    for (std::int16_t column = 0; column < kColumnsPerCharacter; ++column) ColumnStep(column);
    AdvanceMessage();
    if (platform::KeyWaiting()) EndSequence();
  }
}

}  // namespace promo
