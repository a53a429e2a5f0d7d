// The game's window started from the busy level that stands still, for the real-window tests
// that compare what the screen shows with the canvas's picture of the same record.
#include <cstdio>
#include <exception>

#include "busy_level.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/game_window.hpp"

int main() {
  quarnix::WindowSetup setup;
  setup.after_load = quarnix::testing::busy_level;
  try {
    quarnix::Fonts fonts;
    quarnix::DefaultRandom random;
    quarnix::Game game(random);
    quarnix::SteadyClock clock;
    quarnix::GameWindow window(game, clock, fonts, quarnix::this_desktop(), setup);
    window.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnix_window_host: %s\n", e.what());
    return 1;
  }
  return 0;
}
