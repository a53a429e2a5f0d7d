// The window's loop, run pass by pass with a hand-driven clock under SDL's dummy video driver:
// what it presents and when, the pointer, and closing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "quarnix/images/images.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/window/core/steering.hpp"
#include "quarnix/window/core/timer_pacer.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/game_window.hpp"
#include "sdl_events.hpp"

namespace quarnix {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

struct FakeClock final : Clock {
  nanoseconds time{1'000'000'007};
  nanoseconds now() override { return time; }
};

class Loop : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 1); }

  Loop() {
    for (int i = 0; i < 3; ++i) {
      random.push(0.5); // the one enemy of level 1 at (4920, 3600)
    }
  }

  GameWindow& open(const WindowSetup& setup = {}) {
    window.emplace(game, clock, fonts(), this_desktop(), setup);
    return *window;
  }

  static Fonts& fonts() {
    static Fonts f;
    return f;
  }

  // One pass with these events, after the clock has moved on by ticks grid periods.
  bool pass(std::initializer_list<InputEvent> events, int ticks = 0) {
    clock.time += ticks * grid_period;
    return window->pass(std::span<const InputEvent>(events.begin(), events.size()));
  }

  // The window surface's pixel, as the screen shows it.
  std::uint32_t shown(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window->sdl_window());
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
  }

  // Whether the ship is shown with its left edge at designed pixel left, each of its pixels a
  // scale × scale block.
  bool ship_shown_at(int left, int scale = 1) {
    const Image& ship = shipimage();
    for (int y = 0; y < ship.height * scale; ++y) {
      for (int x = 0; x < ship.width * scale; ++x) {
        if (shown(left * scale + x, 512 * scale + y) !=
            (ship.at(x / scale, y / scale) & 0xFFFFFFu)) {
          return false;
        }
      }
    }
    return true;
  }

  // Queues SDL's event for the window's next step, as the desktop would.
  void send(Uint32 type, int x = 0, int y = 0, Uint8 what = 0) {
    SDL_Event e;
    if (type == SDL_MOUSEMOTION) {
      e = testing::motion_event(x, y);
    } else if (type == SDL_WINDOWEVENT) {
      e = testing::window_event(what, SDL_GetWindowID(window->sdl_window()));
    } else {
      e = testing::button_event(type, SDL_BUTTON_LEFT, x, y);
    }
    SDL_PushEvent(&e);
  }

  // One step of the loop, which takes every event queued, then runs one pass. Returns whether
  // it presented a frame.
  bool step() {
    const long before = window->presents();
    EXPECT_TRUE(window->step());
    return window->presents() > before;
  }

  std::pair<int, int> window_size() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl_window(), &w, &h);
    return {w, h};
  }

  QueuedRandom random;
  Game game{random};
  FakeClock clock;
  std::optional<GameWindow> window;
};

const InputEvent press_start = MousePressed{MouseButton::primary, 348, 300};
const InputEvent release_start = MouseReleased{MouseButton::primary, 348, 300};

TEST_F(Loop, PresentsOnlyWhenSomethingVisibleHasChanged) {
  open();
  EXPECT_EQ(window->presents(), 1); // the first frame, as the window is shown
  EXPECT_FALSE(pass({}));
  // Ticks at the start screen draw random numbers and move nothing.
  EXPECT_FALSE(pass({}, 10));
  EXPECT_FALSE(pass({PointerMoved{100, 400}}));
  EXPECT_EQ(window->presents(), 1);
  // Pressing Start sinks the button; releasing it starts the game.
  EXPECT_TRUE(pass({press_start}));
  EXPECT_TRUE(pass({release_start}));
  EXPECT_TRUE(ship_shown_at(328));
  // From now on the enemy moves at every tick of Tmr5, every other grid tick.
  EXPECT_FALSE(pass({}));
  int presented = 0;
  for (int i = 0; i < 8; ++i) {
    presented += pass({}, 1) ? 1 : 0;
  }
  EXPECT_EQ(presented, 4);
  // The ship follows the pointer in the same pass.
  EXPECT_TRUE(pass({PointerMoved{200, steering_span().row}}));
  EXPECT_TRUE(ship_shown_at(200));
  EXPECT_EQ(window->presents(), 1 + 2 + 4 + 1);
}

TEST_F(Loop, HidesThePointerFromStartAndShowsItAtAGameOverInsideAShotsTick) {
  open();
  ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  pass({KeyPressed{Key::s}});
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(window->pointer().count(), -1);
  // The next contact ends the game: an enemy on the ship's right half, clear of the shot's
  // column, and energy below one contact's worth.
  Record& r = game.record;
  r.Picenemy[0] = {r.Picown.left + 330.0f, 7200.0f, true};
  r.energy = 14;
  pass({MousePressed{MouseButton::primary, 100, 400}}); // fires: Tmr2 runs from now
  ASSERT_TRUE(r.Tmr2.enabled);
  pass({}, 1); // Tmr2's shot tick comes first in the pass and finds the contact
  EXPECT_TRUE(r.Cmdnew.visible);
  EXPECT_EQ(window->pointer().count(), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(Loop, StartsFromTheRecordItIsGivenWithThePointerHiddenInPlay) {
  open(WindowSetup{[](Game& g) { g.startgame(); }});
  EXPECT_TRUE(ship_shown_at(328));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // The timers run as the record has them: the enemy moves at the second grid tick.
  const float left = game.record.Picenemy[0].left;
  pass({}, 2);
  EXPECT_NE(game.record.Picenemy[0].left, left);
}

TEST_F(Loop, AtScaleTwoEveryDesignedPixelIsABlockAndThePointerMapsBack) {
  WindowSetup setup;
  setup.scale = 2;
  open(setup);
  EXPECT_EQ(window->scale(), 2);
  EXPECT_EQ(window_size(), std::pair(1394, 1216));
  // Start's middle, (348, 300), is device pixels 696 and 697 across.
  send(SDL_MOUSEBUTTONDOWN, 697, 601);
  send(SDL_MOUSEBUTTONUP, 697, 601);
  EXPECT_TRUE(step());
  EXPECT_TRUE(ship_shown_at(328, 2));
  send(SDL_MOUSEMOTION, 401, 1145);
  EXPECT_TRUE(step());
  EXPECT_TRUE(ship_shown_at(200, 2));
  EXPECT_EQ(game.record.Picown.left, 200.0f * twips_per_pixel);
}

TEST_F(Loop, FollowsAChangeOfTheDesktopsScaleAndPlayGoesOnUntouched) {
  int desktop = 1;
  WindowSetup setup;
  setup.desktop_scale = [&] { return desktop; };
  open(setup);
  pass({KeyPressed{Key::s}});
  ASSERT_TRUE(ship_shown_at(328));
  const Record before = game.record;
  const long presents = window->presents();
  for (int scale : {2, 3, 1}) {
    SCOPED_TRACE(scale);
    desktop = scale;
    send(SDL_WINDOWEVENT, 0, 0, SDL_WINDOWEVENT_DISPLAY_CHANGED);
    EXPECT_TRUE(step()) << "not drawn afresh";
    EXPECT_EQ(window->scale(), scale);
    EXPECT_EQ(window_size(), std::pair(697 * scale, 608 * scale));
    EXPECT_TRUE(ship_shown_at(328, scale));
  }
  EXPECT_EQ(window->presents(), presents + 3);
  EXPECT_TRUE(game.record == before);
  // The pointer is taken at the scale of the moment.
  send(SDL_MOUSEMOTION, 200, steering_span().row);
  EXPECT_TRUE(step());
  EXPECT_TRUE(ship_shown_at(200));
}

TEST_F(Loop, AScaleAskedForStaysWhateverTheDesktopSays) {
  WindowSetup setup;
  setup.scale = 3;
  setup.desktop_scale = [] { return 2; };
  open(setup);
  send(SDL_WINDOWEVENT, 0, 0, SDL_WINDOWEVENT_DISPLAY_CHANGED);
  step();
  EXPECT_EQ(window->scale(), 3);
  EXPECT_EQ(window_size(), std::pair(2091, 1824));
}

// A touchscreen's fingers come as SDL's finger events, at fractions of the window: tapped,
// Start starts; one finger steers by its own movement and a second fires, at any scale; the
// window losing the focus lets every finger go. SDL's own first finger as the mouse is off.
TEST_F(Loop, SdlsFingersSteerAndFireAtTheWindowsScale) {
  WindowSetup setup;
  setup.scale = 2;
  open(setup);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  const auto finger = [&](Uint32 type, SDL_FingerID id, double x, double y) {
    SDL_Event e = testing::finger_event(type, id, static_cast<float>(x / 697),
                                        static_cast<float>(y / 608), SDL_GetTicks());
    e.tfinger.windowID = SDL_GetWindowID(window->sdl_window());
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 1, 348.5, 300.5);
  finger(SDL_FINGERUP, 1, 348.5, 300.5);
  EXPECT_TRUE(step());
  EXPECT_TRUE(ship_shown_at(328, 2));
  finger(SDL_FINGERDOWN, 2, 100, 590);
  finger(SDL_FINGERMOTION, 2, 160, 590);
  EXPECT_TRUE(step());
  EXPECT_TRUE(ship_shown_at(388, 2));
  EXPECT_FALSE(game.record.Tmr2.enabled) << "steering fires nothing";
  finger(SDL_FINGERDOWN, 3, 600, 200);
  step();
  EXPECT_TRUE(game.record.Tmr2.enabled) << "the second finger fired";
  EXPECT_TRUE(ship_shown_at(388, 2));
  send(SDL_WINDOWEVENT, 0, 0, SDL_WINDOWEVENT_FOCUS_LOST);
  finger(SDL_FINGERMOTION, 2, 200, 590);
  step();
  EXPECT_EQ(game.record.Picown.left, 388.0f * twips_per_pixel) << "the fingers were let go";
}

// Input from elsewhere than SDL (the page's mouse and touches) comes after what SDL queued
// before it: S starts the game first, so a quick tap where Start was steers and fires, where
// taken first it would have been a click on Start and fired nothing.
TEST_F(Loop, InputFromElsewhereComesAfterWhatSdlQueuedBeforeIt) {
  open();
  SDL_Event s = testing::key_down_event(SDLK_s);
  s.key.windowID = SDL_GetWindowID(window->sdl_window());
  SDL_PushEvent(&s);
  window->take_input(FingerEvent{FingerChange::down, 1, 348.5, 300.5, 1000, 1});
  window->take_input(FingerEvent{FingerChange::up, 1, 348.5, 300.5, 1050, 1});
  step();
  EXPECT_TRUE(game.record.Picown.visible);
  EXPECT_TRUE(game.record.Tmr2.enabled) << "the tap came before S";
}

TEST_F(Loop, AClosedWindowRunsNoMorePasses) {
  for (Uint32 type : {Uint32{SDL_QUIT}, Uint32{SDL_WINDOWEVENT}}) {
    window.reset();
    open();
    SDL_Event e{};
    e.type = type;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(window->sdl_window());
    SDL_PushEvent(&e);
    EXPECT_FALSE(window->step());
    EXPECT_TRUE(window->closed());
  }
}

} // namespace
} // namespace quarnix
