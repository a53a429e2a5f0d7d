// When each timer ticks: a 64 Hz grid, as the classic desktop's timers really delivered.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "quarnix/rules/game.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/core/timers.hpp"

namespace quarnix {

// Grid tick n falls at start + n × grid_period, counted from the pacer's start, never summed up.
inline constexpr std::chrono::nanoseconds grid_period{15'625'000};

// How many grid ticks lie between two ticks of a timer: ceil(max(I, 10 ms) / grid_period), so
// 1 for Tmr1 to Tmr4 and 2 for Tmr5.
std::int64_t grid_ticks_per(TimerId t);

// Called after each tick's handler with its timer and the grid tick it ran for.
using TickDone = std::function<void(TimerId timer, std::int64_t grid)>;

// A timer enabled at time E first ticks on the first grid tick at or after E + max(I, 10 ms),
// then every grid_ticks_per grid ticks. Disabling drops a pending tick. The pacer learns of flag
// changes only through sync(), which the caller runs as each handler returns, so a flag changed
// and changed back inside one handler changes nothing. Ticks that fall due while the program is
// busy merge into one: a late pass serves each due timer once, and its next tick is the first of
// its own schedule after the pass.
class TimerPacer {
public:
  // The grid starts at `start`; the timers enabled in the record count as enabled then.
  TimerPacer(const Record& record, std::chrono::nanoseconds start);

  // Takes up the record's enabled flags as they stand at `now`.
  void sync(const Record& record, std::chrono::nanoseconds now);

  // Empty while the timer is disabled.
  std::optional<std::chrono::nanoseconds> next_tick(TimerId t) const;
  // The earliest tick of any enabled timer, perhaps already past; nanoseconds::max() when all
  // are disabled.
  std::chrono::nanoseconds next_deadline() const;

  // One pass: reads the clock once to know which ticks are due, then serves them in the order
  // Tmr1 to Tmr5, each due timer once. After each tick's handler, `after_handler` runs and the
  // flags are synced at the clock's time then, so a tick that disables a later timer (the game
  // over inside a shot's tick stops Tmr5) drops that timer's tick from the same pass. Returns
  // the timers served, in order.
  std::vector<TimerId> serve(Game& game, Clock& clock, const TickDone& after_handler = {});
  // The same, into `served` (cleared first), whose storage is kept from pass to pass.
  void serve(Game& game, Clock& clock, std::vector<TimerId>& served,
             const TickDone& after_handler = {});

  // Serves every tick that falls before `before`, one at a time in the order of their grid
  // ticks (Tmr1 to Tmr5 within one), as a loop woken for each of them would have: nothing
  // merges. For ticks the loop slept through on purpose because they change nothing drawn;
  // after_handler and the flags' sync follow each tick as in serve(). Returns how many ran.
  std::int64_t catch_up(Game& game, Clock& clock, std::chrono::nanoseconds before,
                        const TickDone& after_handler = {});

  // The grid ticks on which at least one timer has ticked since the start: a caught-up tick
  // counts once whatever timers fell on it, a late pass's merged ticks as one. A loop that
  // keeps to the grid runs 64 a second; one that cannot keep up, fewer.
  std::int64_t grid_ticks_run() const { return grid_ticks_run_; }

private:
  struct Schedule {
    bool enabled = false;
    std::int64_t next = 0; // grid index of the next tick
  };

  std::int64_t first_tick(TimerId t, std::chrono::nanoseconds enabled_at) const;
  Schedule& schedule(TimerId t) { return schedules_[static_cast<std::size_t>(t)]; }
  const Schedule& schedule(TimerId t) const { return schedules_[static_cast<std::size_t>(t)]; }

  std::chrono::nanoseconds start_;
  std::array<Schedule, timers.size()> schedules_{};
  std::int64_t grid_ticks_run_ = 0;
};

} // namespace quarnix
