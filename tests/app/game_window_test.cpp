// The window's loop, run pass by pass with a hand-driven clock under SDL's dummy video driver:
// what it presents and when, the pointer, and closing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "quarnix/images/images.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/window/core/timer_pacer.hpp"
#include "quarnix/window/platform/game_window.hpp"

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
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  Loop() {
    for (int i = 0; i < 3; ++i) {
      random.push(0.5); // the one enemy of level 1 at (4920, 3600)
    }
  }

  GameWindow& open(const WindowSetup& setup = {}) {
    window.emplace(game, clock, fonts(), setup);
    return *window;
  }

  static Fonts& fonts() {
    static Fonts f;
    return f;
  }

  // One pass with these events, after the clock has moved on by ticks grid periods.
  bool pass(std::initializer_list<InputEvent> events, int ticks = 0) {
    clock.time += ticks * gridperiod;
    return window->pass(std::span<const InputEvent>(events.begin(), events.size()));
  }

  // The window surface's pixel, as the screen shows it.
  std::uint32_t shown(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window->sdlwindow());
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
  }

  bool shipshownat(int left) {
    const Image& ship = shipimage();
    for (int y = 0; y < ship.height; ++y) {
      for (int x = 0; x < ship.width; ++x) {
        if (shown(left + x, 512 + y) != (ship.at(x, y) & 0xFFFFFFu)) {
          return false;
        }
      }
    }
    return true;
  }

  QueuedRandom random;
  Game game{random};
  FakeClock clock;
  std::optional<GameWindow> window;
};

const InputEvent pressstart = MousePressed{MouseButton::primary, 348, 300};
const InputEvent releasestart = MouseReleased{MouseButton::primary, 348, 300};

TEST_F(Loop, PresentsOnlyWhenSomethingVisibleHasChanged) {
  open();
  EXPECT_EQ(window->presents(), 1); // the first frame, as the window is shown
  EXPECT_FALSE(pass({}));
  // Ticks at the start screen draw random numbers and move nothing.
  EXPECT_FALSE(pass({}, 10));
  EXPECT_FALSE(pass({PointerMoved{100, 400}}));
  EXPECT_EQ(window->presents(), 1);
  // Pressing Start sinks the button; releasing it starts the game.
  EXPECT_TRUE(pass({pressstart}));
  EXPECT_TRUE(pass({releasestart}));
  EXPECT_TRUE(shipshownat(328));
  // From now on the enemy moves at every tick of Tmr5, every other grid tick.
  EXPECT_FALSE(pass({}));
  int presented = 0;
  for (int i = 0; i < 8; ++i) {
    presented += pass({}, 1) ? 1 : 0;
  }
  EXPECT_EQ(presented, 4);
  // The ship follows the pointer in the same pass.
  EXPECT_TRUE(pass({PointerMoved{200, 572}}));
  EXPECT_TRUE(shipshownat(200));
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
  EXPECT_TRUE(shipshownat(328));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // The timers run as the record has them: the enemy moves at the second grid tick.
  const float left = game.record.Picenemy[0].left;
  pass({}, 2);
  EXPECT_NE(game.record.Picenemy[0].left, left);
}

TEST_F(Loop, AClosedWindowRunsNoMorePasses) {
  for (Uint32 type : {Uint32{SDL_QUIT}, Uint32{SDL_WINDOWEVENT}}) {
    window.reset();
    open();
    SDL_Event e{};
    e.type = type;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(window->sdlwindow());
    SDL_PushEvent(&e);
    EXPECT_FALSE(window->step());
    EXPECT_TRUE(window->closed());
  }
}

} // namespace
} // namespace quarnix
