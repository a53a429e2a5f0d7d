// SDL's input events as a desktop queues them, for the tests that feed the platform's loop.
#pragma once

#include <SDL_events.h>

namespace quarnix::testing {

inline SDL_Event motion_event(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// A press (SDL_MOUSEBUTTONDOWN) or release of button which at (x, y); clicks is 2 for the
// second press of a double-click.
inline SDL_Event button_event(Uint32 type, Uint8 which, int x, int y, Uint8 clicks = 1) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event key_down_event(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// A finger's landing (SDL_FINGERDOWN), move or lift at (x, y), fractions of the window's size,
// at SDL's time ms.
inline SDL_Event finger_event(Uint32 type, SDL_FingerID finger, float x, float y, Uint32 ms = 0,
                              SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.timestamp = ms;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1;
  return e;
}

// What happened to the window of id window_id (SDL_WINDOWEVENT_CLOSE, ..._DISPLAY_CHANGED, ...).
inline SDL_Event window_event(Uint8 what, Uint32 window_id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.windowID = window_id;
  return e;
}

} // namespace quarnix::testing
