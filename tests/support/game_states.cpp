// The game in the states that tests and benchmarks start from.
#include "game_states.hpp"

#include "quarnix/rules/constants.hpp"

namespace quarnix::testing {

void level85(Game& game) {
  game.startgame();
  game.record.levelindex = maxlevelindex;
  game.seuraavataso();
}

} // namespace quarnix::testing
