// A test's own program around the game's window: run as the program runs it, until it closes.
#pragma once

#include <cstdio>
#include <exception>

#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/game_window.hpp"

namespace quarnix::testing {

// The window with setup on this system's desktop until it is closed: status 0; one that cannot
// start says why in a line on standard error, after the program's name, with status 1.
inline int run_host_window(const char* program, const WindowSetup& setup) {
  try {
    Fonts fonts;
    DefaultRandom random;
    Game game(random);
    SteadyClock clock;
    GameWindow window(game, clock, fonts, this_desktop(), setup);
    window.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 1;
  }
  return 0;
}

} // namespace quarnix::testing
