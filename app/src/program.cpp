// Arguments first, then the fonts and the window; every failure is one line and a status.
#include "program.hpp"

#include <exception>
#include <ostream>

#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/game_window.hpp"
#include "quarnix/window/platform/window_error.hpp"

#ifndef QUARNIX_VERSION
#error "QUARNIX_VERSION must be defined by the build"
#endif

namespace quarnix {
namespace {

constexpr std::string_view usage = "usage: quarnix [--help | --version]";

int play() {
  Fonts fonts; // first: it needs no display, and says which package brings a missing face
  DefaultRandom random;
  Game game(random);
  SteadyClock clock;
  GameWindow window(game, clock, fonts);
  window.run();
  return 0;
}

} // namespace

int runprogram(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == "--help") {
    out << "Usage: quarnix [--help | --version]; opens the game's window: click Start or press "
           "S, move the mouse to steer the ship, click to fire\n";
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "quarnix " QUARNIX_VERSION "\n";
    return 0;
  }
  if (!args.empty()) {
    if (args.size() == 1) {
      err << "quarnix: unknown argument '" << args[0] << "'; " << usage << "\n";
    } else {
      err << "quarnix: takes at most one argument, got " << args.size() << "; " << usage << "\n";
    }
    return 2;
  }
  try {
    return play();
  } catch (const WindowError& e) {
    err << "quarnix: " << e.what() << "\n";
  } catch (const FontError& e) {
    err << "quarnix: " << e.what() << "\n";
  } catch (const std::bad_alloc&) {
    err << "quarnix: out of memory; close other programs and start it again\n";
  } catch (const std::exception& e) {
    err << "quarnix: cannot start: " << e.what() << "\n";
  }
  return 1;
}

} // namespace quarnix
