// The page's start: everything the window needs lives as long as the page, since the browser
// runs the loop after main has returned.
#include "page_program.hpp"

#include <exception>
#include <new>
#include <ostream>
#include <string>

#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/web/browser_loop.hpp"
#include "quarnix/window/platform/window_error.hpp"

namespace quarnix {
namespace {

// Made once and never freed: the browser's turns use them after run_page has returned.
struct PageGame {
  explicit PageGame(const WindowSetup& setup)
      : game(random), window(game, clock, fonts, this_desktop(), setup) {}

  Fonts fonts; // first: it needs no window, and says which file is missing
  DefaultRandom random;
  Game game;
  SteadyClock clock;
  GameWindow window;
};

} // namespace

Game* start_page(const WindowSetup& setup, std::ostream& err) {
  try {
    PageGame* page = new PageGame(setup);
    web::run_in_browser(page->window, page->clock);
    return &page->game;
  } catch (const FontError& e) {
    // The fonts come in the page's data file, at the paths Debian gives them: what is missing
    // is said as on Linux, but the Debian package that would bring it is no help here.
    const std::string what = e.what();
    err << "quarnix: " << what.substr(0, what.find("; "))
        << " in the page's quarnix.data; put the page's files in place again and reload the page\n";
  } catch (const WindowError& e) {
    err << "quarnix: " << e.what() << "\n";
  } catch (const std::bad_alloc&) {
    err << "quarnix: out of memory; close other tabs and reload the page\n";
  } catch (const std::exception& e) {
    err << "quarnix: cannot start: " << e.what() << "; reload the page\n";
  }
  return nullptr;
}

int run_page(const WindowSetup& setup, std::ostream& err) {
  return start_page(setup, err) != nullptr ? 0 : 1;
}

} // namespace quarnix
