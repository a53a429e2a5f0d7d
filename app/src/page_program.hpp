// The game in a page: the fonts and the window started, then handed to the browser's loop.
#pragma once

#include <iosfwd>

#include "quarnix/window/platform/game_window.hpp"

namespace quarnix {

// Starts the game with setup and returns it once the browser runs its loop (it lives on until
// the page goes), or nullptr when it cannot start: then one line on err, "quarnix: ", what went
// wrong and what to do, which the page shows.
Game* start_page(const WindowSetup& setup, std::ostream& err);

// start_page as a program's status: 0 once the loop runs, 1 when the game could not start.
int run_page(const WindowSetup& setup, std::ostream& err);

} // namespace quarnix
