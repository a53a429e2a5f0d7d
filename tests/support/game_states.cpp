// The game in the states that tests and benchmarks start from.
#include "game_states.hpp"

#include "quarnix/rules/constants.hpp"

namespace quarnix::testing {

void level85(Game& game) {
  game.startgame();
  game.record.levelindex = maxlevelindex;
  game.seuraavataso();
}

void after_a_game(Game& game) {
  game.startgame();
  game.record.score = 120;
  game.peliloppu();
  game.newgame();
}

} // namespace quarnix::testing
