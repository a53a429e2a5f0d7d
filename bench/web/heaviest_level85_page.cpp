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

// Ten times a second, the energy topped up to full each time: HeaviestLevel's own top-up below
// 600 was seen to let a game end in one of three runs, a tenth of a second being long enough
// for the ship, moved by the clicks, to lose that much among enemies. The wake-ups this adds
// are a few hundredths of the page's figure.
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
