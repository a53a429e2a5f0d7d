// A seeded driver plays many whole games through the handlers; the invariants hold after each.
#include <random>

#include "fixture.hpp"
#include "quarnix/window/core/handlers.hpp"

namespace quarnix::testing {
namespace {

// Plays random calls on one record and checks its invariants after every one, so a broken rule is
// reported with the call that caused it. The driver keeps to what the record allows: buttons are
// pressed only while visible, and main and shot ticks come only while their timers run. The counts
// at the end prove that the run did reach game overs, a second level and a score.
TEST(LongRun, InvariantsHoldAfterEveryHandler) {
  Table t;
  std::mt19937 gen(20261222);
  std::uniform_int_distribution<int> pick(0, 99);
  std::uniform_int_distribution<int> pixel(-60, 760);
  t.game.loadgame();
  int gamesover = 0;
  bool wasover = false;
  int highestlevel = 0;
  std::int16_t bestscore = 0;
  const long calls = 1'200'000;
  for (long n = 0; n < calls; ++n) {
    const int p = pick(gen);
    const Record& r = t.r;
    // Rolls 0 and 1 press a button if one is visible and otherwise fall through to randomtick.
    if (r.Cmdstart.visible && p < 2) {
      t.game.startgame();
    } else if (r.Cmdnew.visible && p < 2) {
      t.game.newgame();
    } else if (p < 30) {
      randomtick(t.game);
    } else if (p < 50) {
      if (r.Tmr5.enabled) {
        t.game.maintick();
      }
    } else if (p < 80) {
      const int k = p % 3;
      if (r.shottimer(k).enabled) {
        t.game.shottick(k);
      }
    } else if (p < 95) {
      pointermove(t.game, static_cast<float>(pixel(gen) * 15));
    } else {
      clickfire(t.game);
    }
    const bool playing = r.Picown.visible;
    const std::string fault = broken(r, playing);
    ASSERT_EQ(fault, "") << "after call " << n;
    if (r.levelindex > highestlevel) {
      highestlevel = r.levelindex;
    }
    if (r.Cmdnew.visible && r.score > 0 && r.hiscore < r.score) {
      FAIL() << "hi-score below the final score";
    }
    if (r.hiscore > bestscore) {
      bestscore = r.hiscore;
    }
    // Cmdnew stays visible over many calls, so only its first appearance counts as a game over.
    if (r.Cmdnew.visible && !wasover) {
      ++gamesover;
    }
    wasover = r.Cmdnew.visible;
  }
  EXPECT_GE(gamesover, 3);
  EXPECT_GE(highestlevel, 1);
  EXPECT_GT(bestscore, 0);
  RecordProperty("gamesover", gamesover);
  RecordProperty("highestlevel", highestlevel);
}

} // namespace
} // namespace quarnix::testing
