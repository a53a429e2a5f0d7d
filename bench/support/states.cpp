// The records that the benchmarks start from.
#include "states.hpp"

#include "game_states.hpp"

namespace quarnix::bench {

void full_flight(Game& game) {
  game.loadgame();
  testing::level85(game);
  game.record.Picown.left = -100000.0f;
}

void three_shots(Game& game) {
  full_flight(game);
  Record& r = game.record;
  for (int k = 0; k < shotslots; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    // Left of every enemy's left edge, so the strict test never holds.
    r.Line2[slot] = {60.0f, 60.0f, 0.0f, 0.0f, true};
    r.shoty[slot] = static_cast<std::int16_t>(7680 - 2400 * k);
    r.shot_timer(k).enabled = true;
  }
}

void keep_flying(Record& r, int k) {
  auto& y = r.shoty[static_cast<std::size_t>(k)];
  if (y <= 1200) {
    y = 7680;
  }
}

} // namespace quarnix::bench
