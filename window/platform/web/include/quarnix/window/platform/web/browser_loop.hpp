// The window's loop in a page, where the browser runs the program between its own events: each
// turn is one of the desktop loop's steps, and between turns the browser sleeps until the next
// deadline or until input comes, as the desktop sleeps in its wait.
#pragma once

#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/platform/game_window.hpp"

namespace quarnix::web {

// Hands the window to the browser's loop and returns: the window and the clock it runs by must
// live until the page goes. The first turn comes at once, or when a page opened hidden is
// shown; while the page is hidden no turn comes. The page's mouse and touches go to the window
// from now on, as the core's input. A turn that fails writes one line, "quarnix: " and why, to
// standard error (which the page shows) and stops the loop.
void run_in_browser(GameWindow& window, Clock& clock);

} // namespace quarnix::web
