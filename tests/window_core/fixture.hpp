// A game with scripted draws, a hand-driven clock, and short names for input events.
#pragma once

#include <chrono>
#include <initializer_list>

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/core/input_event.hpp"

namespace quarnix::testing {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

struct FakeClock final : Clock {
  nanoseconds time{1'000'000'007};
  nanoseconds now() override { return time; }
};

struct Table {
  QueuedRandom random;
  Game game{random};
  Record& r = game.record;

  void draws(std::initializer_list<double> values) {
    for (double v : values) {
      random.push(v);
    }
  }

  // The start screen as the window first shows it.
  void loaded() { game.loadgame(); }

  // A started game; with the default draws the one enemy stands at (4920, 3600).
  void started(std::initializer_list<double> values = {0.5, 0.5, 0.5}) {
    game.loadgame();
    draws(values);
    game.startgame();
  }

  void ended() {
    started();
    game.peliloppu();
  }

  void place(int i, float left, float top) {
    auto& e = r.Picenemy[static_cast<std::size_t>(i)];
    e.left = left;
    e.top = top;
    e.visible = true;
  }
};

// Events at pixel positions of the inner area.
inline InputEvent move(int x, int y) { return PointerMoved{x, y}; }
inline InputEvent press(int x, int y, MouseButton b = MouseButton::primary) {
  return MousePressed{b, x, y};
}
inline InputEvent release(int x, int y, MouseButton b = MouseButton::primary) {
  return MouseReleased{b, x, y};
}
inline InputEvent key(Key k, bool alt = false, bool shift = false) {
  return KeyPressed{k, alt, shift, false, false};
}

} // namespace quarnix::testing
