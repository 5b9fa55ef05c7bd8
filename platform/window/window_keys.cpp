#include "platform/window/window_keys.h"

namespace platform {
namespace {

bool QueuesNothing(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:  // AltGr on many layouts.
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_PRINTSCREEN:
    case SDLK_SYSREQ:
      return true;
    default:
      return false;
  }
}

// The character the keystroke carries, where the key has one; nothing in this program reads it, so
// the scan-code byte is left 0 rather than guessed.
Keystroke CharacterOf(const SDL_Keysym& key) {
  if (key.sym <= 0 || key.sym >= 0x80) return 0;
  auto character = static_cast<Keystroke>(key.sym);
  const bool letter = character >= 'a' && character <= 'z';
  if (letter && (key.mod & KMOD_CTRL) != 0) return static_cast<Keystroke>(character - 'a' + 1);
  if (letter && ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0)) {
    return static_cast<Keystroke>(character - 'a' + 'A');
  }
  return character;
}

}  // namespace

KeyPress ClassifyKeyDown(const SDL_Keysym& key, bool repeat) {
  if (QueuesNothing(key.sym)) return {};
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  if (enter && (key.mod & KMOD_ALT) != 0) {
    return {repeat ? KeyAction::kNothing : KeyAction::kToggleFullScreen, 0};
  }
  if (key.sym == SDLK_PAUSE) {
    // Ctrl+Pause is Break, which the BIOS queues as a keystroke of all zeros rather than pausing.
    if ((key.mod & KMOD_CTRL) != 0) return {KeyAction::kKeystroke, 0};
    return {repeat ? KeyAction::kNothing : KeyAction::kPause, 0};
  }
  return {KeyAction::kKeystroke, CharacterOf(key)};
}

}  // namespace platform
