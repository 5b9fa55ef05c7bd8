// The program: start-up, the main loop and the end.
#ifndef PROMO_PROMO_RUN_PROMO_H_
#define PROMO_PROMO_RUN_PROMO_H_

#include <cstdint>

namespace promo {

inline constexpr std::int16_t kColumnsPerCharacter = 9;

// Entered once, after the platform's own start-up. Sets mode 13h, loads the grey ramp and runs the
// main loop until a keyboard test finds a keystroke queued; then sets mode 03h and ends with exit
// code 0, leaving the keystroke queued. Never returns.
[[noreturn]] void RunPromo();

// Loads the grey ramp into palette entries 192 to 255 and leaves 0 to 191 as the mode set them.
void SetupPalette();

// One pass of the main loop: the keyboard test, one glyph column into the band, the shift, and the
// balls. Ends the program if a keystroke is queued.
void ColumnStep(std::int16_t column);

// The keyboard is tested at the start of every ColumnStep and once more after the ninth ColumnStep
// of every character. This is the number of the first test (counted from 0) that comes after
// `column_steps` ColumnSteps have run: a keystroke queued just before it ends the program with
// exactly that many ColumnSteps drawn.
constexpr std::uint64_t FirstKeyTestAfter(std::uint64_t column_steps) {
  const std::uint64_t characters_done = column_steps / kColumnsPerCharacter;
  const bool character_just_finished = column_steps != 0 && column_steps % kColumnsPerCharacter == 0;
  return column_steps + characters_done - (character_just_finished ? 1 : 0);
}

}  // namespace promo

#endif  // PROMO_PROMO_RUN_PROMO_H_
