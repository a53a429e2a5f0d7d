// The game's page started from a record of the tests' own: the busy level that stands still,
// for comparing the canvas with the Linux canvas's picture, level 85 in play, for measuring, or
// the Start screen after a game that scored, which a new version must not take away.
#include <iostream>

#include "busy_level.hpp"
#include "game_states.hpp"
#include "page_program.hpp"

int main() {
  quarnix::WindowSetup setup;
#if QUARNIX_PAGE_BUSY_LEVEL
  setup.after_load = quarnix::testing::busy_level;
#elif QUARNIX_PAGE_AFTER_A_GAME
  setup.after_load = quarnix::testing::after_a_game;
#else
  setup.after_load = quarnix::testing::level85;
#endif
  return quarnix::run_page(setup, std::cerr);
}
