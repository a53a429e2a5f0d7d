// The window's five timers: their intervals, their flags in the record, and what a tick runs.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <iosfwd>

#include "quarnix/rules/game.hpp"

namespace quarnix {

enum class TimerId : std::uint8_t { Tmr1, Tmr2, Tmr3, Tmr4, Tmr5 };

// Also the order in which the timers due in one pass are served.
inline constexpr std::array<TimerId, 5> timers = {TimerId::Tmr1, TimerId::Tmr2, TimerId::Tmr3,
                                                  TimerId::Tmr4, TimerId::Tmr5};

// The nominal interval: 2 ms for Tmr1, 1 ms for the shot timers, 20 ms for Tmr5.
constexpr std::chrono::milliseconds timer_interval(TimerId t) {
  switch (t) {
  case TimerId::Tmr1:
    return std::chrono::milliseconds{2};
  case TimerId::Tmr5:
    return std::chrono::milliseconds{20};
  default:
    return std::chrono::milliseconds{1};
  }
}

bool timer_enabled(const Record& record, TimerId t);

// One tick: randomtick, shottick for slot 0, 1 or 2, or maintick.
void run_tick(Game& game, TimerId t);

std::ostream& operator<<(std::ostream& out, TimerId t);

} // namespace quarnix
