// The game's page at level 85 kept at its heaviest, for measuring it against the baseline page
// under the same load: the game's own page, window, loop and presenter, and between the
// browser's turns what window_play_bench does between passes (hit enemies back, energy topped
// up), so that contacts and clicks never end the game however long it is measured.
#include <emscripten/eventloop.h>

#include <iostream>

#include "game_states.hpp"
#include "heaviest_level.hpp"
#include "page_program.hpp"
#include "quarnix/rules/constants.hpp"

namespace {

quarnix::bench::HeaviestLevel heaviest;

// Ten times a second, the energy topped up to full each time: between two of these calls the
// ship, moved by the clicks among enemies, can lose more than HeaviestLevel's own top-up leaves.
void keep(void* game) {
  quarnix::Record& r = static_cast<quarnix::Game*>(game)->record;
  heaviest.keep(r);
  r.energy = quarnix::fullenergy;
  r.Lblenergy.width = quarnix::fullenergy;
}

} // namespace

int main() {
  quarnix::WindowSetup setup;
  setup.after_load = quarnix::testing::level85;
  quarnix::Game* game = quarnix::start_page(setup, std::cerr);
  if (game == nullptr) {
    return 1;
  }
  emscripten_set_interval(keep, 100.0, game);
  return 0;
}
