// Sleeping through SDL's own wait: the portable way, on any desktop SDL has a driver for.
#pragma once

#include "quarnix/window/platform/event_wait.hpp"

namespace quarnix {

class SdlEventWait final : public EventWait {
public:
  void wait(std::chrono::nanoseconds deadline, Clock& clock, const TakeEvent& take) override;
};

} // namespace quarnix
