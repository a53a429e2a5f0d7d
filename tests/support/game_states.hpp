// The game in the states that tests and benchmarks alike start from.
#pragma once

#include "quarnix/rules/game.hpp"

namespace quarnix::testing {

// After loadgame: the game started and brought to level 85, the last, with every enemy slot in
// flight where the level's start placed them and the ship at home. A WindowSetup's after_load.
void level85(Game& game);

// After loadgame: one game played to its end with 120 points and New game pressed: the Start
// screen again, the hi-score 120 beside it.
void after_a_game(Game& game);

} // namespace quarnix::testing
