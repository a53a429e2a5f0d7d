// A clock that moves only when the test moves it, so hours of timer ticks take no waiting.
#pragma once

#include <chrono>

#include "quarnix/window/core/clock.hpp"

namespace quarnix::stress {

class FakeClock final : public Clock {
public:
  std::chrono::nanoseconds now() override { return now_; }
  std::chrono::nanoseconds now_const() const { return now_; }
  void advance(std::chrono::nanoseconds by) { now_ += by; }
  // Never backwards: a monotonic clock does not go back.
  void atleast(std::chrono::nanoseconds t) {
    if (t > now_) {
      now_ = t;
    }
  }

private:
  // Far from zero, so that nothing can pass for "no time yet".
  std::chrono::nanoseconds now_{std::chrono::hours(1000)};
};

} // namespace quarnix::stress
