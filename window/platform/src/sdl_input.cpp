// Translating SDL's input events for the core.
#include "quarnix/window/platform/sdl_input.hpp"

#include <cstdint>

#include "quarnix/window/platform/desktop_scale.hpp"

namespace quarnix {
namespace {

MouseButton button_of(Uint8 button) {
  switch (button) {
  case SDL_BUTTON_LEFT:
    return MouseButton::primary;
  case SDL_BUTTON_MIDDLE:
    return MouseButton::middle;
  case SDL_BUTTON_RIGHT:
    return MouseButton::secondary;
  default:
    return MouseButton::other;
  }
}

// By the key's symbol on the user's layout, so S and N are the keys that type those letters.
Key key_of(SDL_Keycode sym) {
  switch (sym) {
  case SDLK_TAB:
    return Key::tab;
  case SDLK_SPACE:
    return Key::space;
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    return Key::enter;
  case SDLK_s:
    return Key::s;
  case SDLK_n:
    return Key::n;
  default:
    return Key::other;
  }
}

// One number for a finger of a touch device: a laptop has one touchscreen, but each device
// counts its fingers from its own start.
std::int64_t finger_of(const SDL_TouchFingerEvent& f) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(f.fingerId) ^
                                   static_cast<std::uint64_t>(f.touchId) * 0x9E3779B97F4A7C15u);
}

FingerEvent finger_event(const SDL_TouchFingerEvent& f, FingerChange change, int scale,
                         WindowUnits window) {
  return {change,
          finger_of(f),
          static_cast<double>(f.x) * window.width / scale,
          static_cast<double>(f.y) * window.height / scale,
          static_cast<double>(f.timestamp),
          1.0};
}

} // namespace

std::optional<InputEvent> translate(const SDL_Event& event, int scale, WindowUnits window) {
  const auto at = [scale](Sint32 p) { return logical_pixel(p, scale); };
  switch (event.type) {
  case SDL_MOUSEMOTION:
    return PointerMoved{at(event.motion.x), at(event.motion.y)};
  // Every press is delivered, the second of a double-click too: its click count plays no part.
  case SDL_MOUSEBUTTONDOWN:
    return MousePressed{button_of(event.button.button), at(event.button.x), at(event.button.y)};
  case SDL_MOUSEBUTTONUP:
    return MouseReleased{button_of(event.button.button), at(event.button.x), at(event.button.y)};
  case SDL_KEYDOWN: {
    const SDL_Keysym& k = event.key.keysym;
    // A key held with the logo key belongs to the desktop, like one held with Ctrl.
    const bool ctrl = (k.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    return KeyPressed{key_of(k.sym), (k.mod & KMOD_ALT) != 0, (k.mod & KMOD_SHIFT) != 0, ctrl,
                      event.key.repeat != 0};
  }
  case SDL_FINGERDOWN:
    return finger_event(event.tfinger, FingerChange::down, scale, window);
  case SDL_FINGERMOTION:
    return finger_event(event.tfinger, FingerChange::moved, scale, window);
  case SDL_FINGERUP:
    return finger_event(event.tfinger, FingerChange::up, scale, window);
  default:
    return std::nullopt;
  }
}

} // namespace quarnix
