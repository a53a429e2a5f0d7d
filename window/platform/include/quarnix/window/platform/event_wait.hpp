// The loop's sleep until the window has input or the next tick falls due.
#pragma once

#include <SDL_events.h>

#include <chrono>
#include <functional>

#include "quarnix/window/core/clock.hpp"

namespace quarnix {

using TakeEvent = std::function<void(const SDL_Event&)>;

class EventWait {
public:
  virtual ~EventWait() = default;

  // Sleeps until an event may be pending or the clock has reached deadline (never, for
  // nanoseconds::max()), then hands every event SDL has by then to take, in order.
  virtual void wait(std::chrono::nanoseconds deadline, Clock& clock, const TakeEvent& take) = 0;
};

// Hands every event SDL has queued to take, in order.
void take_events(const TakeEvent& take);

} // namespace quarnix
