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

// The game page's program, as its address asks: ?replay=FILE (a recording in the page's own
// folder, FILE a plain file name, fetched and checked whole, then played at its pace or
// &speed=N times faster, its end said below the picture), ?record (the game recorded, the whole
// recording so far offered as a file below the picture at each game over), or neither (the
// game alone, as run_page). Returns 0 once the game runs or the recording is on its way; 2,
// after one line on err that the page shows, for an address it cannot follow. A recording that
// cannot be had or played is such a line too, once it has come, and no window opens.
int run_page_program(std::ostream& err);

} // namespace quarnix
