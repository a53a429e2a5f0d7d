// The tick grid: whole nanoseconds and whole grid indexes, so no rounding ever drifts.
#include "quarnix/window/core/timer_pacer.hpp"

#include <algorithm>

namespace quarnix {
namespace {

using std::chrono::nanoseconds;

constexpr nanoseconds shortest_interval = std::chrono::milliseconds{10};

// Divisions rounding towards minus and plus infinity, for any sign of a.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  // Built-in division truncates towards zero, so an inexact quotient with operands of opposite
  // sign is one too high: -7 / 2 gives -3, corrected here to -4.
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
constexpr std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); }

nanoseconds effective_interval(TimerId t) {
  // The lower bound also keeps grid_ticks_per at 1 or more, so serve never divides by zero and
  // catch_up always moves a schedule forward.
  return std::max<nanoseconds>(timer_interval(t), shortest_interval);
}

} // namespace

// Rounded up, so a period is never shorter than the interval: 25 ms on a 10 ms grid would take 3
// ticks.
std::int64_t grid_ticks_per(TimerId t) {
  return ceil_div(effective_interval(t).count(), grid_period.count());
}

TimerPacer::TimerPacer(const Record& record, nanoseconds start) : start_(start) {
  sync(record, start);
}

std::int64_t TimerPacer::first_tick(TimerId t, nanoseconds enabled_at) const {
  return ceil_div((enabled_at - start_ + effective_interval(t)).count(), grid_period.count());
}

void TimerPacer::sync(const Record& record, nanoseconds now) {
  for (TimerId t : timers) {
    Schedule& s = schedule(t);
    const bool enabled = timer_enabled(record, t);
    // Only the change from disabled to enabled sets a schedule; a timer that stays enabled keeps
    // its grid phase however often sync runs.
    if (enabled && !s.enabled) {
      s.next = first_tick(t, now);
    }
    s.enabled = enabled;
  }
}

std::optional<nanoseconds> TimerPacer::next_tick(TimerId t) const {
  const Schedule& s = schedule(t);
  if (!s.enabled) {
    return std::nullopt;
  }
  return start_ + s.next * grid_period;
}

nanoseconds TimerPacer::next_deadline() const {
  nanoseconds earliest = nanoseconds::max();
  for (TimerId t : timers) {
    if (const auto tick = next_tick(t)) {
      earliest = std::min(earliest, *tick);
    }
  }
  // With no timer enabled this is still nanoseconds::max().
  return earliest;
}

std::vector<TimerId> TimerPacer::serve(Game& game, Clock& clock, const TickDone& after_handler) {
  std::vector<TimerId> served;
  serve(game, clock, served, after_handler);
  return served;
}

void TimerPacer::serve(Game& game, Clock& clock, std::vector<TimerId>& served,
                       const TickDone& after_handler) {
  served.clear();
  // Rounded down, so a grid tick counts only once its time has come.
  const std::int64_t now = floor_div((clock.now() - start_).count(), grid_period.count());
  for (TimerId t : timers) {
    Schedule& s = schedule(t);
    if (!s.enabled || s.next > now) {
      continue;
    }
    // Every tick of this timer's schedule up to now merges into this one.
    const std::int64_t period = grid_ticks_per(t);
    // Lands on the first scheduled tick after now, in phase: next 10, period 3 and now 17 give 10
    // + 3 * (2 + 1) = 19.
    s.next += period * (floor_div(now - s.next, period) + 1);
    run_tick(game, t);
    if (served.empty()) {
      ++grid_ticks_run_; // the timers served in one pass tick on one grid tick
    }
    served.push_back(t);
    if (after_handler) {
      after_handler(t, now);
    }
    // A handler may switch timers: one it disabled is skipped later in this pass, and one it
    // enabled waits a full interval from the clock's time.
    sync(game.record, clock.now());
  }
}

std::int64_t TimerPacer::catch_up(Game& game, Clock& clock, nanoseconds before,
                                  const TickDone& after_handler) {
  std::int64_t ran = 0;
  // Grid tick g lies before `before` exactly when g < ceil((before - start) / period).
  const std::int64_t end = ceil_div((before - start_).count(), grid_period.count());
  for (;;) {
    // Starting from end makes it the answer when no enabled timer is due earlier, which ends the
    // loop below.
    std::int64_t tick = end;
    for (TimerId t : timers) {
      const Schedule& s = schedule(t);
      if (s.enabled && s.next < tick) {
        tick = s.next;
      }
    }
    if (tick >= end) {
      return ran;
    }
    ++grid_ticks_run_;
    for (TimerId t : timers) {
      Schedule& s = schedule(t);
      if (!s.enabled || s.next != tick) {
        continue;
      }
      // One period at a time: unlike serve, missed ticks are each run, in grid order, rather than
      // merged.
      s.next += grid_ticks_per(t);
      run_tick(game, t);
      ++ran;
      if (after_handler) {
        after_handler(t, tick);
      }
      sync(game.record, clock.now());
    }
  }
}

} // namespace quarnix
