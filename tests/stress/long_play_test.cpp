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
nanoseconds gamelength(std::int64_t game, bool longrun) {
  static constexpr int shortgames[] = {3, 1, 5};
  static constexpr int longgames[] = {45, 5, 90, 20, 2, 60};
  const auto n = static_cast<std::size_t>(game - 2);
  return minutes(longrun ? longgames[n % std::size(longgames)]
                         : shortgames[n % std::size(shortgames)]);
}

// Passes the first game goes on at the score limit, to see the score stay there.
constexpr std::int64_t atlimit = 4000;

TEST(LongPlay, BotPlaysForHours) {
  const bool longrun = longruns();
  const nanoseconds length = minutes(envnumber("QUARNIX_PLAY_MINUTES", longrun ? 600 : 20));
  WindowRig rig;
  AimingBot bot;
  std::int64_t game = 0;
  nanoseconds gamestart{};
  std::int64_t limitsince = -1;
  while (rig.played() < length) {
    const Record& r = rig.record();
    if (rig.tally().gamesstarted != game) {
      game = rig.tally().gamesstarted;
      gamestart = rig.played();
      bot.careless = false;
    }
    if (game == 1 && r.score == maxscore && limitsince < 0) {
      limitsince = rig.tally().passes;
    }
    if (r.Picown.visible && !bot.careless) {
      bot.careless = game == 1 ? limitsince >= 0 && rig.tally().passes - limitsince >= atlimit
                               : rig.played() - gamestart >= gamelength(game, longrun);
    }
    const nanoseconds passtime = rig.clock().now() + gridperiod;
    for (const SDL_Event& e : bot.act(r, rig.window().core().pacer(), passtime)) {
      rig.push(e);
    }
    rig.clock().advance(gridperiod);
    ASSERT_TRUE(rig.step()) << "the window closed by itself";
    ASSERT_EQ(rig.fault(), "");
    if (game == 1 && limitsince >= 0 && rig.tally().gamesover == 0) {
      ASSERT_EQ(rig.record().score, maxscore) << "the score left its limit";
    }
  }
  const Tally& t = rig.tally();
  const BotCounts& b = bot.counts();
  std::cout << "play: " << std::chrono::duration<double>(rig.played()).count() / 3600.0
            << " h of game time, " << t.passes << " passes, " << t.gamesstarted
            << " games started, " << t.gamesover << " ended, top level " << t.toplevel
            << ", top score " << t.topscore << ", hi-score " << rig.record().hiscore << ", "
            << t.contacts << " contacts; bot: " << b.shotsfired << " shots, " << b.dodges
            << " dodges, " << b.cornered << " passes cornered, " << b.sought
            << " moves into contact\n";
  EXPECT_EQ(t.toplevel, 85);
  EXPECT_TRUE(t.scorelimit);
  EXPECT_EQ(rig.record().hiscore, maxscore) << "the first game's score is the run's best";
  EXPECT_GE(t.gamesover, 3) << "the hi-score should be carried over more than once";
}

} // namespace
} // namespace quarnix::stress
