// One pass of the loop: input first, then the due ticks, each handler's changes applied as it
// returns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "quarnix/rules/bounce.hpp"
#include "quarnix/window/core/dispatcher.hpp"
#include "quarnix/window/core/handlers.hpp"

namespace quarnix {
namespace {

using namespace testing;
using T = TimerId;

constexpr nanoseconds grid = grid_period;

struct Loop : Table {
  FakeClock clock;
  nanoseconds start = clock.time;
  std::vector<bool> pointer; // every hide (true) and show (false) request, in order

  Dispatcher& core() {
    if (!dispatcher) {
      dispatcher.emplace(game, clock);
      dispatcher->on_pointerhidden = [this](bool hidden) { pointer.push_back(hidden); };
    }
    return *dispatcher;
  }
  std::optional<Dispatcher> dispatcher;
};

TEST(Dispatcher, PendingInputIsHandledBeforeTheTimersOfThePass) {
  Loop l;
  l.loaded();
  // The random tick of grid tick 1, slept through, takes the first; the level set-up the rest.
  l.draws({0.9, 0.5, 0.5, 0.5});
  l.core();
  l.clock.time = l.start + 2 * grid; // Tmr1 and Tmr5 are due
  const InputEvent events[] = {key(Key::s)};
  EXPECT_TRUE(l.core().pass(events));
  EXPECT_EQ(l.core().last_caught_up(), 1);
  EXPECT_EQ(l.core().last_served(), (std::vector<T>{T::Tmr1, T::Tmr5}));
  // Placed at (4920, 3600) heading 7 by startgame, then moved one step by this pass's maintick.
  const Step step = step_of(7);
  EXPECT_EQ(l.r.Picenemy[0].left, 4920 + step.across);
  EXPECT_EQ(l.r.Picenemy[0].top, 3600 + step.down);
}

// A test that checks the record between handlers sees each one once, with the pointer's
// request of that handler already made.
TEST(Dispatcher, EveryHandlerIsFollowedByTheHookWithItsChangesApplied) {
  Loop l;
  l.loaded();
  l.draws({0.9, 0.5, 0.5, 0.5});
  std::vector<std::size_t> pointer_requests; // as seen at each call
  l.core().after_each_handler = [&] { pointer_requests.push_back(l.pointer.size()); };
  l.clock.time = l.start + 2 * grid;
  const InputEvent events[] = {key(Key::s), key(Key::n)}; // N reaches no handler in play
  l.core().pass(events);
  // The random tick caught up, the start, then the random and main ticks served.
  EXPECT_EQ(pointer_requests, (std::vector<std::size_t>{0, 1, 1, 1}));
  EXPECT_EQ(l.pointer, std::vector<bool>{true});
}

TEST(Dispatcher, AShotTimerCountsFromTheClickThatEnabledIt) {
  Loop l;
  l.started();
  l.core();
  l.clock.time = l.start + 20ms;
  l.core().input(press(100, 400));
  ASSERT_TRUE(l.r.Tmr2.enabled);
  EXPECT_EQ(l.core().pacer().next_tick(T::Tmr2), l.start + 2 * grid); // first at or after 30 ms
  l.clock.time = l.start + 25ms;
  l.core().input(press(100, 400));
  EXPECT_EQ(l.core().pacer().next_tick(T::Tmr3), l.start + 3 * grid); // at or after 35 ms
}

// Start enables Tmr5, which was enabled already: no change, so it keeps its schedule.
TEST(Dispatcher, StartLeavesARunningMainTimerOnItsSchedule) {
  Loop l;
  l.loaded();
  l.core();
  l.clock.time = l.start + 25ms;
  l.draws({0.5, 0.5, 0.5});
  l.core().input(key(Key::s));
  EXPECT_EQ(l.core().pacer().next_tick(T::Tmr5), l.start + 2 * grid);
}

// A shot's tick ends the game: the Tmr5 tick due in the same pass is dropped, the pointer is
// shown again, and the focus goes to New game.
TEST(Dispatcher, AGameOverInsideAShotTickStopsTheMainTickOfThatPass) {
  Loop l;
  l.loaded();
  l.draws({0.5, 0.5, 0.5});
  l.core().input(key(Key::s));
  EXPECT_EQ(l.pointer, std::vector<bool>{true});
  EXPECT_TRUE(l.core().pointerhidden());
  // An enemy on the ship's row, touching the ship but clear of the shot's path.
  l.place(0, 5300, 7200);
  l.r.energy = contactdamage;
  l.clock.time = l.start + 1ms;
  l.core().input(press(100, 400));
  ASSERT_EQ(l.core().pacer().next_tick(T::Tmr2), l.start + grid);

  l.clock.time = l.start + 2 * grid; // Tmr1, Tmr2 and Tmr5 are all due
  EXPECT_TRUE(l.core().serve());
  EXPECT_EQ(l.core().last_served(), (std::vector<T>{T::Tmr1, T::Tmr2}));
  EXPECT_TRUE(l.r.Lblgameover.visible);
  EXPECT_FALSE(l.core().pacer().next_tick(T::Tmr5));
  EXPECT_FALSE(l.core().pacer().next_tick(T::Tmr2));
  EXPECT_EQ(l.pointer, (std::vector<bool>{true, false}));
  EXPECT_EQ(l.core().router().focus(), element::Cmdnew);
}

// New game leaves Tmr5 off; the next Start enables it afresh from its own return.
TEST(Dispatcher, StartAfterAGameOverRestartsTheMainTimer) {
  Loop l;
  l.ended();
  l.r.Tmr5.enabled = false;
  l.core();
  EXPECT_FALSE(l.core().pacer().next_tick(T::Tmr5));
  l.clock.time = l.start + 3 * grid;
  l.core().input(key(Key::n));
  EXPECT_FALSE(l.core().pacer().next_tick(T::Tmr5));
  l.clock.time = l.start + 3 * grid + 12ms;
  l.draws({0.5, 0.5, 0.5});
  l.core().input(key(Key::s));
  // 20 ms on from 58.875 ms is 78.875 ms: grid tick 6, at 93.75 ms.
  EXPECT_EQ(l.core().pacer().next_tick(T::Tmr5), l.start + 6 * grid);
}

// The start screen's ticks run but change nothing drawn, so the loop need not redraw.
TEST(Dispatcher, TicksThatChangeNothingVisibleAskForNoRedraw) {
  Loop l;
  l.loaded();
  l.core();
  l.clock.time = l.start + 2 * grid;
  EXPECT_FALSE(l.core().pass({}));
  EXPECT_EQ(l.core().last_served(), (std::vector<T>{T::Tmr1, T::Tmr5}));

  const InputEvent idle[] = {move(100, 400), press(100, 400), key(Key::tab)};
  l.clock.time = l.start + 3 * grid;
  EXPECT_FALSE(l.core().pass(idle));

  l.draws({0.5, 0.5, 0.5});
  l.core().input(key(Key::s));
  l.clock.time = l.start + 4 * grid;
  EXPECT_TRUE(l.core().pass({})); // the enemy moves
}

// Only a tick that changes something drawn wakes the loop: random ticks never do, main ticks
// only with an enemy in play; with nothing to wake for, the heartbeat after the last pass.
TEST(Dispatcher, OnlyTicksThatChangeSomethingWakeTheLoop) {
  struct Case {
    const char* state;
    void (*prepare)(Loop&);
    nanoseconds wake; // after the start
  };
  const Case cases[] = {
      {"the start screen", [](Loop& l) { l.loaded(); }, Dispatcher::heartbeat},
      {"playing", [](Loop& l) { l.started(); }, 2 * grid},
      {"playing, a shot in flight",
       [](Loop& l) {
         l.started();
         l.core().input(press(100, 400));
       },
       grid},
      {"after a game over", [](Loop& l) { l.ended(); }, Dispatcher::heartbeat},
  };
  for (const Case& c : cases) {
    Loop l;
    c.prepare(l);
    EXPECT_EQ(l.core().next_deadline(), l.start + c.wake) << c.state;
  }
}

// A loop that sleeps through the quiet ticks runs them when it next wakes, one by one and
// before the input that woke it, so it draws from the random source as often and in the same
// order as a loop woken for every tick: the level set up by Start is the same.
TEST(Dispatcher, TicksSleptThroughAreServedOneByOneBeforeTheInput) {
  Loop awake;
  Loop asleep;
  for (Loop* l : {&awake, &asleep}) {
    l->loaded();
    l->core();
  }
  for (int tick = 1; tick <= 6; ++tick) {
    awake.clock.time = awake.start + tick * grid;
    EXPECT_FALSE(awake.core().pass({}));
    EXPECT_EQ(awake.core().last_caught_up(), 0);
  }
  const InputEvent start[] = {key(Key::s)};
  awake.clock.time = awake.start + 6 * grid + 5ms;
  asleep.clock.time = asleep.start + 6 * grid + 5ms;
  EXPECT_TRUE(awake.core().pass(start));
  EXPECT_TRUE(asleep.core().pass(start));

  // Tmr1 on grid ticks 1 to 6, Tmr5 on 2, 4 and 6.
  EXPECT_EQ(asleep.core().last_caught_up(), 9);
  EXPECT_TRUE(asleep.core().last_served().empty());
  EXPECT_EQ(asleep.random.draws(), awake.random.draws());
  EXPECT_EQ(asleep.r, awake.r);
  EXPECT_EQ(asleep.core().pacer().next_tick(T::Tmr5), awake.core().pacer().next_tick(T::Tmr5));
  // Six grid ticks ran in each, however many timers fell on them.
  EXPECT_EQ(awake.core().pacer().grid_ticks_run(), 6);
  EXPECT_EQ(asleep.core().pacer().grid_ticks_run(), 6);
}

// Ticks past the deadline the loop was given are late, as after a stall, and merge.
TEST(Dispatcher, TicksAfterTheDeadlineMergeAsAfterAStall) {
  Loop l;
  l.loaded();
  l.core();
  const std::int64_t draws = l.random.draws();
  l.clock.time = l.start + Dispatcher::heartbeat + 10 * grid;
  EXPECT_FALSE(l.core().pass({}));
  // Grid ticks 1 to 6 fall before the heartbeat: six random ticks and three main ticks.
  EXPECT_EQ(l.core().last_caught_up(), 9);
  EXPECT_EQ(l.core().last_served(), (std::vector<T>{T::Tmr1, T::Tmr5}));
  EXPECT_EQ(l.random.draws(), draws + 7);
  // The six caught up, and the late ones as one: a throttled loop shows as fewer grid ticks.
  EXPECT_EQ(l.core().pacer().grid_ticks_run(), 7);
}

// What a recording is told: the timers' start, then each pass and each handler in its order,
// the ticks with their grid tick (those caught up one by one, the late ones merged into the
// pass's), the pointer's x in twips.
TEST(Dispatcher, AnObserverIsToldOfEveryPassAndHandlerInOrder) {
  struct Told final : PassObserver {
    void timers_started(nanoseconds start) override { said.push_back("start " + at(start)); }
    void pass_begins(nanoseconds now) override { said.push_back("pass " + at(now)); }
    void input_handled(HandlerCall handler, float x) override {
      said.push_back("input " + std::to_string(static_cast<int>(handler)) + " " +
                     std::to_string(static_cast<int>(x)));
    }
    void tick_handled(TimerId timer, std::int64_t tick) override {
      std::ostringstream out;
      out << timer << "@" << tick;
      said.push_back(out.str());
    }
    std::string at(nanoseconds t) const { return std::to_string((t - origin) / 1ms); }
    nanoseconds origin;
    std::vector<std::string> said;
  } told;
  Loop l;
  l.loaded();
  told.origin = l.start;
  l.core().observe(&told);
  // On grid tick 5, at 78.125 ms: ticks 1 to 4 were slept through and come before the input,
  // tick 5 is due and comes after it.
  l.clock.time = l.start + 5 * grid;
  const InputEvent events[] = {move(100, 572), key(Key::tab)}; // Tab runs no handler
  l.core().pass(events);
  l.core().observe(nullptr);
  l.clock.time += 10 * grid;
  l.core().pass(events);
  EXPECT_EQ(told.said,
            (std::vector<std::string>{"start 0", "pass 78", "Tmr1@1", "Tmr1@2", "Tmr5@2", "Tmr1@3",
                                      "Tmr1@4", "Tmr5@4", "input 1 1500", "Tmr1@5"}));
}

// With a playback, the passes are its own, each once it is due; the input is left out and the
// loop wakes for the playback's next pass.
TEST(Dispatcher, APlaybacksPassesTakeThePlaceOfInputAndTimers) {
  struct Script final : Playback {
    std::optional<nanoseconds> next_pass() const override {
      return ran < 3 ? std::optional<nanoseconds>(40ms * (ran + 1)) : std::nullopt;
    }
    void run_pass(Game& game, const std::function<void()>& after_handler) override {
      ++ran;
      clickfire(game);
      after_handler();
    }
    int ran = 0;
  } script;
  Loop l;
  l.started();
  l.core().play(&script);
  EXPECT_TRUE(l.core().playing());
  EXPECT_EQ(l.core().next_deadline(), l.start + 40ms);
  const InputEvent events[] = {key(Key::n), move(100, 572)};
  l.clock.time = l.start + 39ms;
  EXPECT_FALSE(l.core().pass(events));
  EXPECT_EQ(l.r.Picown.left, shiphomeleft); // the move was not taken
  l.clock.time = l.start + 85ms;            // two passes due: both run before the frame
  EXPECT_TRUE(l.core().pass(events));
  EXPECT_EQ(script.ran, 2);
  EXPECT_TRUE(l.r.Tmr3.enabled); // two shots fired, and no tick of the game's own ran
  EXPECT_EQ(l.r.shoty[0], shiptop);
  EXPECT_EQ(l.core().next_deadline(), l.start + 120ms);
}

} // namespace
} // namespace quarnix
