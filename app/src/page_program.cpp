// The page's start: everything the window needs lives as long as the page, since the browser
// runs the loop after main has returned.
#include "page_program.hpp"

#include <emscripten.h>

#include <exception>
#include <new>
#include <ostream>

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

PageGame* running_page = nullptr;

// The window presents its first frame as it opens: the page's line that the game has not
// started is answered, and whoever measures the start reads when.
EM_JS(void, mark_first_frame, (), {
  window.quarnixFirstFrame = performance.now();
  if (Module['onFirstFrame']) {
    Module['onFirstFrame']();
  }
});

} // namespace

Game* start_page(const WindowSetup& setup, std::ostream& err) {
  try {
    PageGame* page = new PageGame(setup);
    running_page = page;
    if (page->window.presents() > 0) {
      mark_first_frame();
    }
    web::run_in_browser(page->window, page->clock);
    return &page->game;
  } catch (const FontError& e) {
    // The browser's font lookup says what to do with the page's files.
    err << "quarnix: " << e.what() << "\n";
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

// For the page and whoever measures it, from JavaScript as Module._quarnix_ticks() and
// Module._quarnix_presents(): the 64 Hz grid ticks on which a timer ran, and the frames
// presented, since the window was shown; 0 before it is.
extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_ticks() {
  using quarnix::running_page;
  return running_page != nullptr
             ? static_cast<int>(running_page->window.core().pacer().grid_ticks_run())
             : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_presents() {
  using quarnix::running_page;
  return running_page != nullptr ? static_cast<int>(running_page->window.presents()) : 0;
}

// For the page (index.html): 1 while a reload would lose nothing of this run, the Start screen
// shown with no hi-score (before the first game, or after games that scored nothing), so that
// a new version may take over now; 0 in a game or with a hi-score, which a reload would end.
extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_reload_loses_nothing() {
  using quarnix::running_page;
  if (running_page == nullptr) {
    return 1;
  }
  const quarnix::Record& record = running_page->game.record;
  return record.Cmdstart.visible && record.hiscore == 0 ? 1 : 0;
}
