/*
 * Runs ClassifyKeyDown over a table of SDL key presses and checks that lone modifiers, lock keys
 * and Print Screen yield nothing, Pause and Alt+Enter yield actions of their own, and the
 * remaining keys yield a keystroke.
 */
#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

namespace {

using platform::ClassifyKeyDown;
using platform::KeyAction;

TEST(ClassifyKeyDownTest, KeysAsAPcKeyboardHasThem) {
  const struct {
    const char* name;
    SDL_Keycode sym;
    Uint16 mod;
    // True for the events SDL sends while a key stays down. Pause and Alt+Enter must ignore them,
    // or holding the key would act again and again, while a held letter goes on giving keystrokes.
    bool repeat;
    KeyAction action;
    // For characters this is the ASCII code after modifiers: 'Q' for Shift+q, and 3 for Ctrl+C, as
    // 0x63 & 0x1F = 3. A 0 is ambiguous, since F1 gives it with kKeystroke and Shift alone with
    // kNothing, so the action has to be checked too.
    platform::Keystroke keystroke;
  } kCases[] = {
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, false, KeyAction::kNothing, 0},
      {"right Ctrl alone", SDLK_RCTRL, KMOD_RCTRL, false, KeyAction::kNothing, 0},
      {"Alt alone", SDLK_LALT, KMOD_LALT, false, KeyAction::kNothing, 0},
      {"AltGr alone", SDLK_MODE, KMOD_MODE, false, KeyAction::kNothing, 0},
      {"the Windows key", SDLK_LGUI, KMOD_LGUI, false, KeyAction::kNothing, 0},
      {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, false, KeyAction::kNothing, 0},
      {"Num Lock", SDLK_NUMLOCKCLEAR, KMOD_NONE, false, KeyAction::kNothing, 0},
      {"Scroll Lock", SDLK_SCROLLLOCK, KMOD_NONE, false, KeyAction::kNothing, 0},
      {"Print Screen", SDLK_PRINTSCREEN, KMOD_NONE, false, KeyAction::kNothing, 0},
      {"Pause", SDLK_PAUSE, KMOD_NONE, false, KeyAction::kPause, 0},
      {"Pause held down", SDLK_PAUSE, KMOD_NONE, true, KeyAction::kNothing, 0},
      {"Ctrl+Break", SDLK_PAUSE, KMOD_LCTRL, false, KeyAction::kKeystroke, 0x0000},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, false, KeyAction::kToggleFullScreen, 0},
      {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, false, KeyAction::kToggleFullScreen, 0},
      {"Alt+Enter held down", SDLK_RETURN, KMOD_LALT, true, KeyAction::kNothing, 0},
      {"Enter", SDLK_RETURN, KMOD_NONE, false, KeyAction::kKeystroke, '\r'},
      {"a letter", SDLK_a, KMOD_NONE, false, KeyAction::kKeystroke, 'a'},
      {"a letter held down", SDLK_a, KMOD_NONE, true, KeyAction::kKeystroke, 'a'},
      {"Shift+letter", SDLK_q, KMOD_LSHIFT, false, KeyAction::kKeystroke, 'Q'},
      {"a letter under Caps Lock", SDLK_q, KMOD_CAPS, false, KeyAction::kKeystroke, 'Q'},
      {"Ctrl+C", SDLK_c, KMOD_LCTRL, false, KeyAction::kKeystroke, 3},
      {"Alt+letter", SDLK_x, KMOD_LALT, false, KeyAction::kKeystroke, 'x'},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, false, KeyAction::kKeystroke, 0x1B},
      {"a function key", SDLK_F1, KMOD_NONE, false, KeyAction::kKeystroke, 0},
      {"an arrow", SDLK_LEFT, KMOD_NONE, false, KeyAction::kKeystroke, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Zeroed first, so the scancode stays 0 and the results rest on sym, mod and the repeat flag.
    SDL_Keysym key{};
    key.sym = c.sym;
    key.mod = c.mod;
    const platform::KeyPress press = ClassifyKeyDown(key, c.repeat);
    EXPECT_EQ(press.action, c.action);
    EXPECT_EQ(press.keystroke, c.keystroke);
  }
}

}  // namespace
