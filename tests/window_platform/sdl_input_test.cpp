// SDL's events as the core's input: buttons, keys with their modifiers and repeats, and the
// events that are not input at all.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "quarnix/window/platform/sdl_input.hpp"
#include "sdl_events.hpp"

namespace quarnix::testing {
namespace {

// Only the type is given, so a case built on this checks that the kind of event alone decides,
// with no key, button or place filled in.
SDL_Event other(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Equal means the same alternative with every listed field equal. Positions and times are compared
// exactly, without a tolerance, so expected values must be exactly representable.
bool same(const InputEvent& a, const InputEvent& b) {
  if (a.index() != b.index()) {
    return false;
  }
  return std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // The index check above has shown that b holds the same alternative as a, so this get
        // cannot throw.
        const T& y = std::get<T>(b);
        // The alternatives have different fields, so the choice must be made at compile time: with
        // a plain if, x.button would have to compile for a PointerMoved too.
        if constexpr (std::is_same_v<T, PointerMoved>) {
          return x.x == y.x && x.y == y.y;
        } else if constexpr (std::is_same_v<T, KeyPressed>) {
          // The repeat flag counts as well, so a key held down is not taken for a fresh press.
          return x.key == y.key && x.alt == y.alt && x.shift == y.shift && x.ctrl == y.ctrl &&
                 x.repeat == y.repeat;
        } else if constexpr (std::is_same_v<T, MousePressed> || std::is_same_v<T, MouseReleased>) {
          return x.button == y.button && x.x == y.x && x.y == y.y;
        } else if constexpr (std::is_same_v<T, FingerEvent>) {
          return x.change == y.change && x.finger == y.finger && x.x == y.x && x.y == y.y &&
                 x.time_ms == y.time_ms && x.css_per_pixel == y.css_per_pixel;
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
  // The rows that set a scale of 2 or 3 leave this at 697 × 608, so their expected positions
  // follow from the event's position and the scale alone.
  WindowUnits window{697, 608};
};

void expect_translations(std::span<const Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto input = translate(row.event, row.scale, row.window);
    // Stops at the first row that yields no input, since the next line would read an empty
    // optional. It returns from this helper only, not from the calling test.
    ASSERT_TRUE(input);
    EXPECT_TRUE(same(*input, row.input));
  }
}

TEST(SdlInput, PointerButtonAndKeyEventsBecomeTheCoresInput) {
  using B = MouseButton;
  // KeyPressed's flags are Alt, Shift, Ctrl and repeat, in that order. The logo key must come out
  // as Ctrl, and Caps Lock as no modifier. Positions outside the window stay as they are, negative
  // ones included, and a double-click's second press is an ordinary press.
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
  // Positions are divided by the scale and rounded down, not towards zero: at 2, -1 becomes -1 and
  // -41 becomes -21. Rounding towards zero would turn -1 into 0, a pixel inside the window. At the
  // far edge 1393 gives 696, the last designed column, and 1394 gives 697, the first beyond it.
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

// A finger's place comes as a fraction of the window; it becomes the designed pixels under it,
// unrounded, at the window's size and scale of the moment, and each device's fingers are its own.
TEST(SdlInput, AFingerIsItsPlaceInDesignedPixels) {
  using C = FingerChange;
  // Each place is the fraction times the window's size, divided by the scale: 0.5 × 1394 / 2 =
  // 348.5, and -0.125 × 800 / 2 = -50. The fractions are sums of powers of two, exact even as
  // floats, so the exact comparison in same() holds.
  const struct {
    const char* what;
    SDL_Event event;
    int scale;
    WindowUnits window;
    FingerEvent want; // its finger aside
  } rows[] = {
      {"landing",
       finger_event(SDL_FINGERDOWN, 3, 0.5f, 0.25f, 1200),
       1,
       {697, 608},
       {C::down, 0, 348.5, 152, 1200, 1}},
      {"moving at 2",
       finger_event(SDL_FINGERMOTION, 3, 0.5f, 0.25f, 1210),
       2,
       {1394, 1216},
       {C::moved, 0, 348.5, 152, 1210, 1}},
      {"lifting in a maximised window",
       finger_event(SDL_FINGERUP, 3, 0.75f, 0.5f, 1220),
       1,
       {1600, 1200},
       {C::up, 0, 1200, 600, 1220, 1}},
      {"slid off the window's left",
       finger_event(SDL_FINGERMOTION, 3, -0.125f, 0.5f, 1230),
       2,
       {800, 1200},
       {C::moved, 0, -50, 300, 1230, 1}},
      {"another device's finger 3",
       finger_event(SDL_FINGERDOWN, 3, 0.5f, 0.25f, 1240, 2),
       1,
       {697, 608},
       {C::down, 0, 348.5, 152, 1240, 1}},
      {"another finger",
       finger_event(SDL_FINGERDOWN, 4, 0.5f, 0.25f, 1250),
       1,
       {697, 608},
       {C::down, 0, 348.5, 152, 1250, 1}},
  };
  // The numbers given to the fingers, in the order of the rows; the checks after the loop rely on
  // that order.
  std::vector<std::int64_t> fingers;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto input = translate(row.event, row.scale, row.window);
    // Failing here ends the test, so all six numbers are present when they are indexed below.
    ASSERT_TRUE(input && std::holds_alternative<FingerEvent>(*input));
    FingerEvent got = std::get<FingerEvent>(*input);
    fingers.push_back(got.finger);
    // Which number a finger gets is left open: it is kept above for comparison with the others,
    // then cleared to match the 0 in the rows.
    got.finger = 0;
    EXPECT_TRUE(same(got, row.want));
  }
  // The first four rows are finger 3 of one device, whose number must survive moving, lifting and
  // changes of scale and window size.
  EXPECT_EQ(fingers[1], fingers[0]);
  EXPECT_EQ(fingers[2], fingers[0]);
  EXPECT_EQ(fingers[3], fingers[0]);
  EXPECT_NE(fingers[4], fingers[0]);
  EXPECT_NE(fingers[5], fingers[0]);
  // Differing from the first finger is not enough, as these two could still share a number.
  EXPECT_NE(fingers[5], fingers[4]);
}

TEST(SdlInput, OtherEventsAreNoInput) {
  // A key's release is among these, although a mouse button's release is input.
  for (Uint32 type : {SDL_KEYUP, SDL_TEXTINPUT, SDL_MOUSEWHEEL, SDL_WINDOWEVENT, SDL_QUIT}) {
    // Scale and window are left to translate's defaults, and a failure names the type and lets the
    // remaining types run.
    EXPECT_FALSE(translate(other(type))) << "event type " << type;
  }
}

} // namespace
} // namespace quarnix::testing
