// The tick grid: whole nanoseconds and whole grid indexes, so no rounding ever drifts.
#include "quarnix/window/core/timer_pacer.hpp"

#include <algorithm>

namespace quarnix {
namespace {

using std::chrono::nanoseconds;

constexpr nanoseconds shortestinterval = std::chrono::milliseconds{10};

// Divisions rounding towards minus and plus infinity, for any sign of a.
constexpr std::int64_t floordiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
constexpr std::int64_t ceildiv(std::int64_t a, std::int64_t b) { return -floordiv(-a, b); }

nanoseconds effectiveinterval(TimerId t) {
  return std::max<nanoseconds>(timerinterval(t), shortestinterval);
}

} // namespace

std::int64_t gridticksper(TimerId t) {
  return ceildiv(effectiveinterval(t).count(), gridperiod.count());
}

TimerPacer::TimerPacer(const Record& record, nanoseconds start) : start_(start) {
  sync(record, start);
}

std::int64_t TimerPacer::firsttick(TimerId t, nanoseconds enabledat) const {
  return ceildiv((enabledat - start_ + effectiveinterval(t)).count(), gridperiod.count());
}

void TimerPacer::sync(const Record& record, nanoseconds now) {
  for (TimerId t : timers) {
    Schedule& s = schedule(t);
    const bool enabled = timerenabled(record, t);
    if (enabled && !s.enabled) {
      s.next = firsttick(t, now);
    }
    s.enabled = enabled;
  }
}

std::optional<nanoseconds> TimerPacer::nexttick(TimerId t) const {
  const Schedule& s = schedule(t);
  if (!s.enabled) {
    return std::nullopt;
  }
  return start_ + s.next * gridperiod;
}

nanoseconds TimerPacer::nextdeadline() const {
  nanoseconds earliest = nanoseconds::max();
  for (TimerId t : timers) {
    if (const auto tick = nexttick(t)) {
      earliest = std::min(earliest, *tick);
    }
  }
  return earliest;
}

std::vector<TimerId> TimerPacer::serve(Game& game, Clock& clock,
                                       const std::function<void()>& afterhandler) {
  std::vector<TimerId> served;
  serve(game, clock, served, afterhandler);
  return served;
}

void TimerPacer::serve(Game& game, Clock& clock, std::vector<TimerId>& served,
                       const std::function<void()>& afterhandler) {
  served.clear();
  const std::int64_t now = floordiv((clock.now() - start_).count(), gridperiod.count());
  for (TimerId t : timers) {
    Schedule& s = schedule(t);
    if (!s.enabled || s.next > now) {
      continue;
    }
    // Every tick of this timer's schedule up to now merges into this one.
    const std::int64_t period = gridticksper(t);
    s.next += period * (floordiv(now - s.next, period) + 1);
    runtick(game, t);
    served.push_back(t);
    if (afterhandler) {
      afterhandler();
    }
    sync(game.record, clock.now());
  }
}

std::int64_t TimerPacer::catchup(Game& game, Clock& clock, nanoseconds before,
                                 const std::function<void()>& afterhandler) {
  std::int64_t ran = 0;
  // Grid tick g lies before `before` exactly when g < ceil((before - start) / period).
  const std::int64_t end = ceildiv((before - start_).count(), gridperiod.count());
  for (;;) {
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
    for (TimerId t : timers) {
      Schedule& s = schedule(t);
      if (!s.enabled || s.next != tick) {
        continue;
      }
      s.next += gridticksper(t);
      runtick(game, t);
      ++ran;
      if (afterhandler) {
        afterhandler();
      }
      sync(game.record, clock.now());
    }
  }
}

} // namespace quarnix
