// The records that the benchmarks start from.
#pragma once

#include "quarnix/rules/game.hpp"

namespace quarnix::bench {

// Level 85 in full flight: 85 visible enemies on set-up cells, the ship out of their reach so
// that no contact ends the game however long the enemies fly.
void full_flight(Game& game);

// As full_flight, with three shots flying at an x that no enemy can straddle.
void three_shots(Game& game);

// Keeps the three shots of three_shots flying: lifts a shot back to the ship when it nears the top.
void keep_flying(Record& r, int k);

} // namespace quarnix::bench
