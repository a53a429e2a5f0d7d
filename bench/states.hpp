// The records that the benchmarks start from.
#pragma once

#include "quarnix/rules/game.hpp"

namespace quarnix::bench {

// Level 85 in full flight: 85 visible enemies on set-up cells, the ship out of their reach so
// that no contact ends the game however long the enemies fly.
void fullflight(Game& game);

// As fullflight, with three shots flying at an x that no enemy can straddle.
void threeshots(Game& game);

// Keeps the three shots of threeshots flying: lifts a shot back to the ship when it nears the top.
void keepflying(Record& r, int k);

} // namespace quarnix::bench
