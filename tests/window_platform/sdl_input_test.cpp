// SDL's events as the core's input: buttons, keys with their modifiers and repeats, and the
// events that are not input at all.
#include <gtest/gtest.h>

#include <span>

#include "quarnix/window/platform/sdl_input.hpp"
#include "sdl_events.hpp"

namespace quarnix::testing {
namespace {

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
        } else if constexpr (std::is_same_v<T, MousePressed> || std::is_same_v<T, MouseReleased>) {
          return x.button == y.button && x.x == y.x && x.y == y.y;
        } else {
          return false; // SDL's events never become these
        }
      },
      a);
}

// SDL's event, the input it must become at the scale, and what the case is, for the trace.
struct Row {
  const char* what;
  SDL_Event event;
  InputEvent input;
  int scale = 1;
};

void expect_translations(std::span<const Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto input = translate(row.event, row.scale);
    ASSERT_TRUE(input);
    EXPECT_TRUE(same(*input, row.input));
  }
}

TEST(SdlInput, PointerButtonAndKeyEventsBecomeTheCoresInput) {
  using B = MouseButton;
  const Row rows[] = {
      {"motion", motion_event(348, 300), PointerMoved{348, 300}},
      {"motion beyond the designed area", motion_event(1200, 900), PointerMoved{1200, 900}},
      {"motion outside the window while held", motion_event(-5, 700), PointerMoved{-5, 700}},
      {"left press", button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
       MousePressed{B::primary, 10, 20}},
      {"second press of a double-click",
       button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 2),
       MousePressed{B::primary, 10, 20}},
      {"left release", button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21),
       MouseReleased{B::primary, 11, 21}},
      {"right press", button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2),
       MousePressed{B::secondary, 1, 2}},
      {"middle press", button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2),
       MousePressed{B::middle, 1, 2}},
      {"side button", button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2),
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
  expect_translations(rows);
}

TEST(SdlInput, AtAScaleEveryPositionIsTheDesignedPixelUnderIt) {
  using B = MouseButton;
  const Row rows[] = {
      {"motion at 2", motion_event(201, 601), PointerMoved{100, 300}, 2},
      {"the last device pixel of a designed one", motion_event(1393, 1215), PointerMoved{696, 607},
       2},
      {"beyond the picture", motion_event(1394, 1216), PointerMoved{697, 608}, 2},
      {"left of and above the window while held", motion_event(-1, -41), PointerMoved{-1, -21}, 2},
      {"motion at 3", motion_event(1044, 902), PointerMoved{348, 300}, 3},
      {"press at 2", button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 697, 601),
       MousePressed{B::primary, 348, 300}, 2},
      {"release at 2", button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, -2, 3),
       MouseReleased{B::primary, -1, 1}, 2},
      {"keys know no scale", key_down_event(SDLK_s), KeyPressed{Key::s, false, false, false, false},
       2},
  };
  expect_translations(rows);
}

TEST(SdlInput, OtherEventsAreNoInput) {
  for (Uint32 type : {SDL_KEYUP, SDL_TEXTINPUT, SDL_MOUSEWHEEL, SDL_WINDOWEVENT, SDL_QUIT}) {
    EXPECT_FALSE(translate(other(type))) << "event type " << type;
  }
}

} // namespace
} // namespace quarnix::testing
