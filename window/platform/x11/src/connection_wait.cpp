// The loop's sleep on the X connection: ppoll on its socket, then SDL's events.
#include "quarnix/window/platform/x11/connection_wait.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace quarnix::x11 {
namespace {

// SDL finishes some of its work only while it is asked for events: a focus change, say, takes
// effect a moment after its X event. So it is asked this often even when nothing arrives.
constexpr Uint64 ask_every = 100; // ms

} // namespace

std::unique_ptr<ConnectionWait> ConnectionWait::open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  Display* display = info.info.x11.display;
  return std::unique_ptr<ConnectionWait>(new ConnectionWait(display, ConnectionNumber(display)));
}

void ConnectionWait::wait(std::chrono::nanoseconds deadline, Clock& clock, const TakeEvent& take) {
  // Events already queued, by SDL or by Xlib along with a reply it read, are taken at once.
  // XEventsQueued also sends the requests still buffered and reads what the socket holds,
  // without blocking.
  bool arrived = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE ||
                 XEventsQueued(display_, QueuedAfterFlush) > 0;
  if (!arrived) {
    const std::chrono::nanoseconds left = deadline - clock.now();
    if (left.count() > 0) {
      timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                       static_cast<long>(left.count() % 1'000'000'000)};
      pollfd connection{fd_, POLLIN, 0};
      // Readable, hung up, or interrupted by a signal: SDL turns SIGINT and SIGTERM into
      // SDL_QUIT when it is next asked for events.
      arrived =
          ppoll(&connection, 1, deadline == std::chrono::nanoseconds::max() ? nullptr : &timeout,
                nullptr) != 0;
    }
  }
  const Uint64 now = SDL_GetTicks64();
  if (arrived || now - last_asked_ >= ask_every) {
    last_asked_ = now;
    take_events(take);
  }
}

} // namespace quarnix::x11
