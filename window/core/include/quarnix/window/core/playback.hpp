// A game's passes handed to the window from a recording, in place of its input and timers.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "quarnix/rules/game.hpp"

namespace quarnix {

class Playback {
public:
  virtual ~Playback() = default;
  // When the next pass is due, counted from the start of the timers; empty once every pass has
  // run.
  virtual std::optional<std::chrono::nanoseconds> next_pass() const = 0;
  // Runs the next pass's handlers in their order, after_handler after each.
  virtual void run_pass(Game& game, const std::function<void()>& after_handler) = 0;
};

} // namespace quarnix
