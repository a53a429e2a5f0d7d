// The loop's wait in a browser, which only takes what SDL has: a page may not block, so the
// sleep until an event or the next deadline is the browser's, between two of the loop's turns.
#pragma once

#include "quarnix/window/platform/event_wait.hpp"

namespace quarnix::web {

class BrowserEventWait final : public EventWait {
public:
  // Hands every event SDL has queued to take, never sleeping: the loop was woken for an event
  // or for the deadline (browser_loop.hpp).
  void wait(std::chrono::nanoseconds deadline, Clock& clock, const TakeEvent& take) override;
};

} // namespace quarnix::web
