// A game that the rules play against themselves: the ship under the lowest enemy, firing as
// often as it may, so that it both hits and is hit.
#include "quarnix/script/rules_fingerprint.hpp"

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/script/checksum.hpp"
#include "quarnix/script/record_json.hpp"
#include "quarnix/window/core/handlers.hpp"

namespace quarnix::script {
namespace {

// Grid ticks of the fixed game, and how often the record is hashed along the way.
constexpr int game_ticks = 12'000;
constexpr int hashed_every = 50;

std::string play_fingerprint() {
  DefaultRandom random;
  Game game(random);
  Record& r = game.record;
  Checksum hash;
  game.loadgame();
  // The first level's draws depend on the ticks before Start, as in the window.
  for (int t = 0; t < 37; ++t) {
    randomtick(game);
  }
  game.startgame();
  int games = 1;
  for (int t = 0; t < game_ticks; ++t) {
    randomtick(game);
    for (int k = 0; k < shotslots; ++k) {
      if (r.shot_timer(k).enabled) {
        game.shottick(k);
      }
    }
    if (t % 2 == 1 && r.Tmr5.enabled) {
      game.maintick();
    }
    // Under the lowest enemy in play, which comes down onto the ship or into its shots.
    const EnemyBox* lowest = nullptr;
    for (int i = 0; i <= r.levelindex; ++i) {
      const EnemyBox& e = r.Picenemy[static_cast<std::size_t>(i)];
      if (e.visible && (lowest == nullptr || e.top > lowest->top)) {
        lowest = &e;
      }
    }
    if (lowest != nullptr && t % 3 == 0) {
      pointermove(game, lowest->left);
    }
    if (t % 4 == 0) {
      clickfire(game);
    }
    if (r.Cmdnew.visible && t % 64 == 0) {
      game.newgame();
      game.startgame();
      ++games;
    }
    if (t % hashed_every == 0) {
      hash.add(dump_line(r));
    }
  }
  hash.add(dump_line(r));
  hash.add(std::to_string(games));
  return hash.hex();
}

} // namespace

const std::string& rules_fingerprint() {
  static const std::string fingerprint = play_fingerprint();
  return fingerprint;
}

} // namespace quarnix::script
