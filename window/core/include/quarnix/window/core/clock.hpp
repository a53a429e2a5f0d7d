// The monotonic clock the timers run by, as an interface so that tests can drive time by hand.
#pragma once

#include <chrono>

namespace quarnix {

class Clock {
public:
  virtual ~Clock() = default;
  // Time since an arbitrary fixed origin; never goes back.
  virtual std::chrono::nanoseconds now() = 0;
};

class SteadyClock final : public Clock {
public:
  std::chrono::nanoseconds now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
  }
};

} // namespace quarnix
