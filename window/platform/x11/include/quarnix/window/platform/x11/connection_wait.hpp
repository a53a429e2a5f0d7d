// Sleeping on the X11 display's connection itself, at as little cost as a wake-up can have: the
// loop asks SDL for events only when something has arrived, so a tick without input costs one
// system call where SDL's own wait makes a dozen reads of an empty socket.
#pragma once

#include <SDL_timer.h>
#include <SDL_video.h>

#include <memory>

#include "quarnix/window/platform/event_wait.hpp"

struct _XDisplay;

namespace quarnix::x11 {

class ConnectionWait final : public EventWait {
public:
  // Empty when the window is not on X11. The window must outlive the object.
  static std::unique_ptr<ConnectionWait> open(SDL_Window* window);

  void wait(std::chrono::nanoseconds deadline, Clock& clock, const TakeEvent& take) override;

private:
  ConnectionWait(_XDisplay* display, int fd) : display_(display), fd_(fd) {}

  _XDisplay* display_;
  int fd_;
  Uint64 last_asked_ = 0; // when SDL was last asked for events, in its milliseconds
};

} // namespace quarnix::x11
