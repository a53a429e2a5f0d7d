// A game with scripted draws, a hand-driven clock, and short names for input events.
#pragma once

#include <chrono>

#include "game_table.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/core/input_event.hpp"

namespace quarnix::testing {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

struct FakeClock final : Clock {
  nanoseconds time{1'000'000'007};
  nanoseconds now() override { return time; }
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
