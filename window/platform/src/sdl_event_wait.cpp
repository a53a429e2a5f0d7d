// The loop's sleep through SDL_WaitEventTimeout.
#include "quarnix/window/platform/sdl_event_wait.hpp"

#include "quarnix/window/platform/wait_timeout.hpp"

namespace quarnix {

void take_events(const TakeEvent& take) {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) {
    take(event);
  }
}

void SdlEventWait::wait(std::chrono::nanoseconds deadline, Clock& clock, const TakeEvent& take) {
  SDL_Event event;
  // A deadline of nanoseconds::max() gives -1, which sleeps until an event; one already past gives
  // 0, which only polls.
  if (SDL_WaitEventTimeout(&event, wait_timeout_ms(deadline, clock.now())) == 1) {
    take(event);
    // Drains the queue, so one pass sees the whole burst.
    take_events(take);
  }
}

} // namespace quarnix
