// Translating SDL's input events for the core.
#include "quarnix/window/platform/sdl_input.hpp"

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

} // namespace

std::optional<InputEvent> translate(const SDL_Event& event, int scale) {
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
  default:
    return std::nullopt;
  }
}

} // namespace quarnix
