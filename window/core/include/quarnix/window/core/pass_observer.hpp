// What a recording of the window's game sees: each pass of the loop and every handler it runs.
#pragma once

#include <chrono>
#include <cstdint>

#include "quarnix/window/core/input_router.hpp"
#include "quarnix/window/core/timers.hpp"

namespace quarnix {

// Told of everything in the order it happens, each handler once it has returned and the window
// has applied what it changed.
class PassObserver {
public:
  virtual ~PassObserver() = default;
  // The timers started at start, the clock's time, before any pass.
  virtual void timers_started(std::chrono::nanoseconds start) = 0;
  // A pass of the loop begins; now is the clock's time then.
  virtual void pass_begins(std::chrono::nanoseconds now) = 0;
  // An input's handler ran: pointermove with x (twips), clickfire, startgame or newgame.
  virtual void input_handled(HandlerCall handler, float x) = 0;
  // A timer's tick ran, for grid tick `grid` of the pacer's grid (the ticks that a late pass
  // merges count for the grid tick it runs on).
  virtual void tick_handled(TimerId timer, std::int64_t grid) = 0;
};

} // namespace quarnix
