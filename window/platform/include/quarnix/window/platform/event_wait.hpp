// Sleeping until the window has input or the next tick falls due, at as little cost as a
// wake-up can have. On X11 the loop sleeps on the display's connection itself and asks SDL for
// events only when something has arrived, so a tick without input costs one system call where
// SDL's own wait makes a dozen reads of an empty socket.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <chrono>
#include <functional>

#include "quarnix/window/core/clock.hpp"

struct _XDisplay;

namespace quarnix {

class EventWait {
public:
  // Sleeps on the connection of the window's X11 display; under any other video driver
  // through SDL_WaitEventTimeout. The window must outlive the object.
  explicit EventWait(SDL_Window* window);

  // Sleeps until an event may be pending or the clock has reached deadline (never, for
  // nanoseconds::max()), then hands every event SDL has by then to take, in order.
  void wait(std::chrono::nanoseconds deadline, Clock& clock,
            const std::function<void(const SDL_Event&)>& take);

private:
  _XDisplay* display_ = nullptr;
  int fd_ = -1;
  Uint64 lastasked_ = 0; // when SDL was last asked for events, in its milliseconds
};

} // namespace quarnix
