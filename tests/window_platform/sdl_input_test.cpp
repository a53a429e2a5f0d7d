// SDL's events as the core's input: buttons, keys with their modifiers and repeats, and the
// events that are not input at all.
#include <gtest/gtest.h>

#include "quarnix/window/platform/sdl_input.hpp"

namespace quarnix {
namespace {

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint8 clicks = 1) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  return e;
}

SDL_Event key_down_event(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event other(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

bool same(const InputEvent& a, const InputEvent& b) {
  if (a.index() != b.index()) {
    return false;
  }
  return std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b);
        if constexpr (std::is_same_v<T, PointerMoved>) {
          return x.x == y.x && x.y == y.y;
        } else if constexpr (std::is_same_v<T, KeyPressed>) {
          return x.key == y.key && x.alt == y.alt && x.shift == y.shift && x.ctrl == y.ctrl &&
                 x.repeat == y.repeat;
        } else {
          return x.button == y.button && x.x == y.x && x.y == y.y;
        }
      },
      a);
}

TEST(SdlInput, PointerButtonAndKeyEventsBecomeTheCoresInput) {
  using B = MouseButton;
  struct Row {
    const char* what;
    SDL_Event event;
    InputEvent input;
  } rows[] = {
      {"motion", motion(348, 300), PointerMoved{348, 300}},
      {"motion beyond the designed area", motion(1200, 900), PointerMoved{1200, 900}},
      {"motion outside the window while held", motion(-5, 700), PointerMoved{-5, 700}},
      {"left press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
       MousePressed{B::primary, 10, 20}},
      {"second press of a double-click", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 2),
       MousePressed{B::primary, 10, 20}},
      {"left release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21),
       MouseReleased{B::primary, 11, 21}},
      {"right press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2),
       MousePressed{B::secondary, 1, 2}},
      {"middle press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2),
       MousePressed{B::middle, 1, 2}},
      {"side button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2),
       MousePressed{B::other, 1, 2}},
      {"s", key_down_event(SDLK_s), KeyPressed{Key::s, false, false, false, false}},
      {"Alt+N", key_down_event(SDLK_n, KMOD_LALT), KeyPressed{Key::n, true, false, false, false}},
      {"S held down", key_down_event(SDLK_s, KMOD_NONE, 1),
       KeyPressed{Key::s, false, false, false, true}},
      {"Ctrl+S", key_down_event(SDLK_s, KMOD_RCTRL), KeyPressed{Key::s, false, false, true, false}},
      {"logo+S belongs to the desktop", key_down_event(SDLK_s, KMOD_LGUI),
       KeyPressed{Key::s, false, false, true, false}},
      {"S with Caps Lock on", key_down_event(SDLK_s, KMOD_CAPS),
       KeyPressed{Key::s, false, false, false, false}},
      {"Shift+Tab", key_down_event(SDLK_TAB, KMOD_LSHIFT),
       KeyPressed{Key::tab, false, true, false, false}},
      {"Space", key_down_event(SDLK_SPACE), KeyPressed{Key::space, false, false, false, false}},
      {"Enter", key_down_event(SDLK_RETURN), KeyPressed{Key::enter, false, false, false, false}},
      {"keypad Enter", key_down_event(SDLK_KP_ENTER),
       KeyPressed{Key::enter, false, false, false, false}},
      {"another letter", key_down_event(SDLK_q),
       KeyPressed{Key::other, false, false, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto input = translate(row.event);
    ASSERT_TRUE(input);
    EXPECT_TRUE(same(*input, row.input));
  }
}

TEST(SdlInput, AtAScaleEveryPositionIsTheDesignedPixelUnderIt) {
  using B = MouseButton;
  struct Row {
    const char* what;
    SDL_Event event;
    int scale;
    InputEvent input;
  } rows[] = {
      {"motion at 2", motion(201, 601), 2, PointerMoved{100, 300}},
      {"the last device pixel of a designed one", motion(1393, 1215), 2, PointerMoved{696, 607}},
      {"beyond the picture", motion(1394, 1216), 2, PointerMoved{697, 608}},
      {"left of and above the window while held", motion(-1, -41), 2, PointerMoved{-1, -21}},
      {"motion at 3", motion(1044, 902), 3, PointerMoved{348, 300}},
      {"press at 2", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 697, 601), 2,
       MousePressed{B::primary, 348, 300}},
      {"release at 2", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, -2, 3), 2,
       MouseReleased{B::primary, -1, 1}},
      {"keys know no scale", key_down_event(SDLK_s), 2,
       KeyPressed{Key::s, false, false, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto input = translate(row.event, row.scale);
    ASSERT_TRUE(input);
    EXPECT_TRUE(same(*input, row.input));
  }
}

TEST(SdlInput, OtherEventsAreNoInput) {
  for (Uint32 type : {SDL_KEYUP, SDL_TEXTINPUT, SDL_MOUSEWHEEL, SDL_WINDOWEVENT, SDL_QUIT}) {
    EXPECT_FALSE(translate(other(type))) << "event type " << type;
  }
}

} // namespace
} // namespace quarnix
