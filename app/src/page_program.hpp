// The game in a page: the fonts and the window started, then handed to the browser's loop.
#pragma once

#include <iosfwd>

#include "quarnix/window/platform/game_window.hpp"

namespace quarnix {

// Starts the game with setup and returns 0 once the browser runs its loop (the game lives on
// until the page goes), or 1 when it cannot start: then one line on err, "quarnix: ", what went
// wrong and what to do, which the page shows.
int run_page(const WindowSetup& setup, std::ostream& err);

} // namespace quarnix
