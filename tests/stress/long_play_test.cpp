// A bot that aims and dodges plays the real window on a fake clock for hours of game time: the
// record keeps its invariants after every pass, the levels go up to 85, the score stops at its
// limit, and the hi-score carries from game to game.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "aiming_bot.hpp"
#include "stress_options.hpp"
#include "window_rig.hpp"

namespace quarnix::stress {
namespace {

using std::chrono::minutes;
using std::chrono::nanoseconds;

// How long the bot plays each game well before it seeks contact to end it on purpose, so that
// a run holds several games. The first game is played until the score has stood at its limit
// for a while; the others cycle through these lengths.
nanoseconds game_length(std::int64_t game, bool long_run) {
  static constexpr int short_games[] = {3, 1, 5};
  static constexpr int long_games[] = {45, 5, 90, 20, 2, 60};
  const auto n = static_cast<std::size_t>(game - 2);
  return minutes(long_run ? long_games[n % std::size(long_games)]
                          : short_games[n % std::size(short_games)]);
}

// Passes the first game goes on at the score limit, to see the score stay there.
constexpr std::int64_t at_limit = 4000;

TEST(LongPlay, BotPlaysForHours) {
  const bool long_run = long_runs();
  const nanoseconds length = minutes(env_number("QUARNIX_PLAY_MINUTES", long_run ? 600 : 20));
  WindowRig rig;
  AimingBot bot;
  std::int64_t game = 0;
  nanoseconds game_start{};
  std::int64_t limit_since = -1;
  while (rig.played() < length) {
    const Record& r = rig.record();
    if (rig.tally().games_started != game) {
      game = rig.tally().games_started;
      game_start = rig.played();
      bot.careless = false;
    }
    if (game == 1 && r.score == max_score && limit_since < 0) {
      limit_since = rig.tally().passes;
    }
    if (r.Picown.visible && !bot.careless) {
      bot.careless = game == 1 ? limit_since >= 0 && rig.tally().passes - limit_since >= at_limit
                               : rig.played() - game_start >= game_length(game, long_run);
    }
    const nanoseconds pass_time = rig.clock().now() + grid_period;
    for (const SDL_Event& e : bot.act(r, rig.window().core().pacer(), pass_time)) {
      rig.push(e);
    }
    rig.clock().advance(grid_period);
    ASSERT_TRUE(rig.step()) << "the window closed by itself";
    ASSERT_EQ(rig.fault(), "");
    if (game == 1 && limit_since >= 0 && rig.tally().games_over == 0) {
      ASSERT_EQ(rig.record().score, max_score) << "the score left its limit";
    }
  }
  const Tally& t = rig.tally();
  const BotCounts& b = bot.counts();
  std::cout << "play: " << std::chrono::duration<double>(rig.played()).count() / 3600.0
            << " h of game time, " << t.passes << " passes, " << t.games_started
            << " games started, " << t.games_over << " ended, top level " << t.toplevel
            << ", top score " << t.top_score << ", hi-score " << rig.record().hiscore << ", "
            << t.contacts << " contacts; bot: " << b.shots_fired << " shots, " << b.dodges
            << " dodges, " << b.cornered << " passes cornered, " << b.sought
            << " moves into contact\n";
  EXPECT_EQ(t.toplevel, 85);
  EXPECT_TRUE(t.score_limit);
  EXPECT_EQ(rig.record().hiscore, max_score) << "the first game's score is the run's best";
  EXPECT_GE(t.games_over, 3) << "the hi-score should be carried over more than once";
}

} // namespace
} // namespace quarnix::stress
