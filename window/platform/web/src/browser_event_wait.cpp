// Taking SDL's queued events without a wait.
#include "quarnix/window/platform/web/browser_event_wait.hpp"

namespace quarnix::web {

void BrowserEventWait::wait(std::chrono::nanoseconds /*deadline*/, Clock& /*clock*/,
                            const TakeEvent& take) {
  take_events(take);
}

} // namespace quarnix::web
