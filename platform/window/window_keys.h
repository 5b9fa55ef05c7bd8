// What a key pressed in the window does, as the keyboard of a PC would have it: Shift, Ctrl, Alt,
// the lock keys alone and Print Screen queue nothing, Pause holds the machine, Alt+Enter belongs to
// the window, and every other key is a keystroke.
#ifndef PROMO_PLATFORM_WINDOW_WINDOW_KEYS_H_
#define PROMO_PLATFORM_WINDOW_WINDOW_KEYS_H_

#include <SDL_keyboard.h>

#include "platform/emulated/keystroke_queue.h"

namespace platform {

enum class KeyAction {
  kNothing,           // A key that queues nothing on a PC, or a key held down and repeating Alt+Enter.
  kKeystroke,         // Queued for the program.
  kPause,             // Holds the program until the next keystroke, which the pause consumes.
  kToggleFullScreen,  // Alt+Enter: the window's own, never the program's.
};

struct KeyPress {
  KeyAction action = KeyAction::kNothing;
  Keystroke keystroke = 0;  // For kKeystroke.
};

// For one key-down event. Key-ups do nothing, so Alt+Enter's never reaches the queue either.
KeyPress ClassifyKeyDown(const SDL_Keysym& key, bool repeat);

}  // namespace platform

#endif  // PROMO_PLATFORM_WINDOW_WINDOW_KEYS_H_
