// A seeded driver plays many whole games through the handlers; the invariants hold after each.
#include <gtest/gtest.h>

#include <random>

#include "game_table.hpp"
#include "invariants.hpp"
#include "quarnix/window/core/handlers.hpp"

namespace quarnix::testing {
namespace {

// Each turn makes at most one handler call, then checks the record, even when the chosen timer was
// off. The fixed seed repeats the same calls on each run with the same library.
TEST(LongRun, InvariantsHoldAfterEveryHandler) {
  Table t;
  std::mt19937 gen(20261222);
  std::uniform_int_distribution<int> pick(0, 99);
  std::uniform_int_distribution<int> pixel(-60, 760);
  t.game.loadgame();
  int games_over = 0;
  bool was_over = false;
  int highest_level = 0;
  std::int16_t best_score = 0;
  const long calls = 1'200'000;
  for (long n = 0; n < calls; ++n) {
    const int p = pick(gen);
    const Record& r = t.r;
    // While the button is hidden, a draw below 2 falls through to the random tick.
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
      if (r.shot_timer(k).enabled) {
        t.game.shottick(k);
      }
    } else if (p < 95) {
      // Pixels -60 to 760 become -900 to 11400 twips, past the ship's limits on both sides, so
      // clamping is exercised.
      pointermove(t.game, static_cast<float>(pixel(gen) * 15));
    } else {
      clickfire(t.game);
    }
    const bool playing = r.Picown.visible;
    const std::string fault = broken(r, playing);
    ASSERT_EQ(fault, "") << "after call " << n;
    if (r.levelindex > highest_level) {
      highest_level = r.levelindex;
    }
    if (r.Cmdnew.visible && r.score > 0 && r.hiscore < r.score) {
      FAIL() << "hi-score below the final score";
    }
    if (r.hiscore > best_score) {
      best_score = r.hiscore;
    }
    // New game stays shown over many turns, so only its change from hidden to shown counts.
    if (r.Cmdnew.visible && !was_over) {
      ++games_over;
    }
    was_over = r.Cmdnew.visible;
  }
  // Without these floors the run could pass without ever ending a game or scoring.
  EXPECT_GE(games_over, 3);
  EXPECT_GE(highest_level, 1);
  EXPECT_GT(best_score, 0);
  RecordProperty("gamesover", games_over);
  RecordProperty("highestlevel", highest_level);
}

} // namespace
} // namespace quarnix::testing
