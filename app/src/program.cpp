// Arguments first, then the fonts and the window; every failure is one line and a status.
#include "program.hpp"

#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktop_scale.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/game_window.hpp"
#include "quarnix/window/platform/window_error.hpp"

#ifndef QUARNIX_VERSION
#error "QUARNIX_VERSION must be defined by the build"
#endif

namespace quarnix {
namespace {

// Turns the command line into an exit status. Arguments are settled before a font or window is
// touched: --help or --version alone prints and returns 0, a faulty argument returns 2. Otherwise
// play builds the game and blocks in the window's loop, and what it throws is caught in
// run_program, which writes one line to err and returns 1.
constexpr std::string_view usage = "usage: quarnix [--scale N | --help | --version]";

int play(int scale) {
  Fonts fonts; // first: it needs no display, and says which package brings a missing face
  DefaultRandom random;
  Game game(random);
  SteadyClock clock;
  WindowSetup setup;
  setup.scale = scale;
  // Declared last, so destroyed first: the window is gone before the game, clock and fonts it was
  // given.
  GameWindow window(game, clock, fonts, this_desktop(), setup);
  window.run();
  return 0;
}

// --scale's value: a whole number from 1 to max_scale, written as such.
std::optional<int> scale_arg(std::string_view text) {
  // With 10, '0' + max_scale would be ':', no longer a digit.
  static_assert(max_scale <= 9, "one digit");
  // The size test comes first, so an empty value never reaches text[0]; '0', '08' and '+2' give
  // nullopt.
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + max_scale) {
    return std::nullopt;
  }
  return text[0] - '0';
}

} // namespace

int run_program(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == "--help") {
    out << "Usage: quarnix [--scale N | --help | --version]; opens the game's window: click "
           "Start or press S, move the mouse to steer the ship, click to fire; --scale N draws "
           "it N times as large (1 to 8), whatever scale the desktop asks for\n";
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "quarnix " QUARNIX_VERSION "\n";
    return 0;
  }
  int scale = 0; // the desktop's
  // How many arguments the option took; anything from this index on is refused below.
  std::size_t used = 0;
  std::string taken; // the option given, for a message about what follows it
  if (!args.empty() && args[0] == "--scale") {
    if (args.size() < 2) {
      err << "quarnix: --scale needs a whole number from 1 to " << max_scale << " after it; "
          << usage << "\n";
      return 2;
    }
    const auto n = scale_arg(args[1]);
    if (!n) {
      err << "quarnix: --scale takes a whole number from 1 to " << max_scale << ", not '" << args[1]
          << "'; " << usage << "\n";
      return 2;
    }
    scale = *n;
    used = 2;
    taken = "--scale " + std::string(args[1]);
  } else if (!args.empty()) {
    // --help and --version get here only with something after them, since alone they have already
    // returned.
    if (args[0] != "--help" && args[0] != "--version") {
      err << "quarnix: unknown argument '" << args[0] << "'; " << usage << "\n";
      return 2;
    }
    used = 1;
    taken = args[0];
  }
  // For "--scale 2 --help", used is 2 and args[2], "--help", is the one reported.
  if (used < args.size()) {
    err << "quarnix: nothing may follow '" << taken << "', got '" << args[used] << "'; " << usage
        << "\n";
    return 2;
  }
  try {
    return play(scale);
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
