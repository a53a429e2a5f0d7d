// Timer pacing on the 64 Hz grid, driven by a hand-set clock.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "fixture.hpp"
#include "quarnix/window/core/timer_pacer.hpp"

namespace quarnix {
namespace {

using namespace testing;
using T = TimerId;

constexpr nanoseconds grid = grid_period;

// Shots that stay in flight for the whole test, so their timers keep running.
void long_shots(Record& r) {
  for (int k = 0; k < shotslots; ++k) {
    r.shot_timer(k).enabled = true;
    r.shoty[static_cast<std::size_t>(k)] = 30000;
  }
}

TEST(Pacing, GridPeriodsPerTimer) {
  EXPECT_EQ(grid, 15'625'000ns);
  for (T t : {T::Tmr1, T::Tmr2, T::Tmr3, T::Tmr4}) {
    EXPECT_EQ(grid_ticks_per(t), 1) << t;
  }
  EXPECT_EQ(grid_ticks_per(T::Tmr5), 2);
}

// Woken at each deadline, as the loop would be, every timer ticks exactly on its grid ticks:
// Tmr1 to Tmr4 from grid tick 1 on, Tmr5 on the even ones from 2.
TEST(Pacing, EachTimerTicksOnItsGridTicks) {
  Table t;
  long_shots(t.r);
  FakeClock clock;
  const nanoseconds start = clock.time;
  TimerPacer pacer(t.r, start);
  std::map<T, std::vector<nanoseconds>> ticks;
  while (clock.time < start + 20 * grid) {
    clock.time = pacer.next_deadline();
    for (T served : pacer.serve(t.game, clock)) {
      ticks[served].push_back(clock.time - start);
    }
  }
  for (T timer : timers) {
    std::vector<nanoseconds> expected;
    const std::int64_t every = timer == T::Tmr5 ? 2 : 1;
    for (std::int64_t n = every; n <= 20; n += every) {
      expected.push_back(n * grid);
    }
    EXPECT_EQ(ticks[timer], expected) << timer;
  }
}

TEST(Pacing, NothingIsDueAnInstantBeforeItsTick) {
  Table t;
  FakeClock clock;
  TimerPacer pacer(t.r, clock.time);
  const nanoseconds first = pacer.next_deadline();
  EXPECT_EQ(first, clock.time + grid);
  clock.time = first - 1ns;
  EXPECT_TRUE(pacer.serve(t.game, clock).empty());
  clock.time = first;
  EXPECT_EQ(pacer.serve(t.game, clock), std::vector<T>{T::Tmr1});
}

// A timer enabled at E first ticks on the first grid tick at or after E + max(I, 10 ms).
TEST(Pacing, EnablingCountsFromTheSyncAfterTheHandler) {
  struct Case {
    T timer;
    nanoseconds enabled_at; // after the grid's start
    std::int64_t first_grid_tick;
  };
  const Case cases[] = {
      {T::Tmr2, 0ns, 1},         {T::Tmr2, 5'625'000ns, 1}, // + 10 ms lands exactly on tick 1
      {T::Tmr2, 5'625'001ns, 2}, {T::Tmr3, 16ms, 2},
      {T::Tmr4, 100ms, 8},       {T::Tmr5, 11'250'000ns, 2}, // + 20 ms lands exactly on tick 2
      {T::Tmr5, 40ms, 4},
  };
  for (const Case& c : cases) {
    Table t;
    t.r.Tmr5.enabled = false;
    const nanoseconds start = 5s;
    TimerPacer pacer(t.r, start);
    EXPECT_FALSE(pacer.next_tick(c.timer));
    if (c.timer == T::Tmr5) {
      t.r.Tmr5.enabled = true;
    } else {
      t.r.shot_timer(static_cast<int>(c.timer) - 1).enabled = true;
    }
    pacer.sync(t.r, start + c.enabled_at);
    EXPECT_EQ(pacer.next_tick(c.timer), start + c.first_grid_tick * grid)
        << c.timer << " enabled at " << c.enabled_at.count();
  }
}

TEST(Pacing, AFlagChangedAndChangedBackInOneHandlerKeepsItsSchedule) {
  Table t;
  FakeClock clock;
  TimerPacer pacer(t.r, clock.time);
  const auto before = pacer.next_tick(T::Tmr5);
  t.r.Tmr5.enabled = false;
  t.r.Tmr5.enabled = true;
  pacer.sync(t.r, clock.time + 12ms);
  EXPECT_EQ(pacer.next_tick(T::Tmr5), before);
}

TEST(Pacing, DisablingDropsAPendingTickAndReenablingStartsAfresh) {
  Table t;
  long_shots(t.r);
  FakeClock clock;
  const nanoseconds start = clock.time;
  TimerPacer pacer(t.r, start);
  clock.time = start + grid + 3ms; // Tmr2's first tick is pending
  t.r.Tmr2.enabled = false;
  pacer.sync(t.r, clock.time);
  const std::vector<T> served = pacer.serve(t.game, clock);
  EXPECT_EQ(served, (std::vector<T>{T::Tmr1, T::Tmr3, T::Tmr4}));
  EXPECT_FALSE(pacer.next_tick(T::Tmr2));

  clock.time = start + 2 * grid + 1ms;
  t.r.Tmr2.enabled = true;
  pacer.sync(t.r, clock.time);
  // Not grid tick 2, where its old schedule would have put it, but 10 ms on: tick 3.
  EXPECT_EQ(pacer.next_tick(T::Tmr2), start + 3 * grid);
}

TEST(Pacing, TicksDueDuringAStallMergeIntoOne) {
  Table t;
  FakeClock clock;
  const nanoseconds start = clock.time;
  TimerPacer pacer(t.r, start);
  const std::int64_t draws = t.random.draws();
  clock.time = start + 10 * grid + 3ms; // ten of Tmr1's ticks and five of Tmr5's were due
  EXPECT_EQ(pacer.serve(t.game, clock), (std::vector<T>{T::Tmr1, T::Tmr5}));
  EXPECT_EQ(t.random.draws(), draws + 1);
  // Each keeps its own phase: Tmr1 next on tick 11, Tmr5 on tick 12.
  EXPECT_EQ(pacer.next_tick(T::Tmr1), start + 11 * grid);
  EXPECT_EQ(pacer.next_tick(T::Tmr5), start + 12 * grid);
  EXPECT_TRUE(pacer.serve(t.game, clock).empty());

  clock.time = start + 11 * grid;
  EXPECT_EQ(pacer.serve(t.game, clock), std::vector<T>{T::Tmr1});
  clock.time = start + 15 * grid; // an odd tick: Tmr5's 12 and 14 merge, next is 16
  EXPECT_EQ(pacer.serve(t.game, clock), (std::vector<T>{T::Tmr1, T::Tmr5}));
  EXPECT_EQ(pacer.next_tick(T::Tmr5), start + 16 * grid);
}

TEST(Pacing, TheDeadlineIsTheEarliestEnabledTimer) {
  Table t;
  t.r.Tmr1.enabled = false;
  FakeClock clock;
  TimerPacer pacer(t.r, clock.time);
  EXPECT_EQ(pacer.next_deadline(), clock.time + 2 * grid);
  t.r.Tmr5.enabled = false;
  pacer.sync(t.r, clock.time);
  EXPECT_EQ(pacer.next_deadline(), nanoseconds::max());
}

} // namespace
} // namespace quarnix
