// The game's page at level 85 kept at its heaviest, for measuring it against the baseline page
// under the same load: the game's own window, loop and presenter, and between the browser's turns
// what window_play_bench does between passes (hit enemies back, energy topped up), so that
// contacts and clicks never end the game however long it is measured.
#include <emscripten/eventloop.h>

#include <exception>
#include <iostream>

#include "game_states.hpp"
#include "heaviest_level.hpp"
#include "quarnix/rules/constants.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/game_window.hpp"
#include "quarnix/window/platform/web/browser_loop.hpp"

namespace {

// Made once and never freed: the browser's turns use them after main has returned.
struct Page {
  explicit Page(const quarnix::WindowSetup& setup)
      : game(random), window(game, clock, fonts, quarnix::this_desktop(), setup) {}

  quarnix::Fonts fonts;
  quarnix::DefaultRandom random;
  quarnix::Game game;
  quarnix::SteadyClock clock;
  quarnix::GameWindow window;
  quarnix::bench::HeaviestLevel heaviest;
};

// Ten times a second, the energy topped up to full each time: HeaviestLevel's own top-up below
// 600 was seen to let a game end in one of three runs, a tenth of a second being long enough
// for the ship, moved by the clicks, to lose that much among enemies. The wake-ups this adds
// are a few hundredths of the page's figure.
void keep(void* page) {
  auto* p = static_cast<Page*>(page);
  quarnix::Record& r = p->game.record;
  p->heaviest.keep(r);
  r.energy = quarnix::fullenergy;
  r.Lblenergy.width = quarnix::fullenergy;
}

} // namespace

int main() {
  try {
    quarnix::WindowSetup setup;
    setup.after_load = quarnix::testing::level85;
    Page* page = new Page(setup);
    quarnix::web::run_in_browser(page->window, page->clock);
    emscripten_set_interval(keep, 100.0, page);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "quarnix: cannot start: " << e.what() << "\n";
    return 1;
  }
}
