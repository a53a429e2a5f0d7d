// The window's loop in a page, where the browser runs the program between its own events: each
// turn is one of the desktop loop's steps, and between turns the browser sleeps until the next
// deadline or until SDL queues an event, as the desktop sleeps in its wait.
#pragma once

#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/platform/game_window.hpp"

namespace quarnix::web {

// Hands the window to the browser's loop and returns: the window and the clock it runs by must
// live until the page goes. The first turn comes at once. A turn that fails writes one line,
// "quarnix: " and why, to standard error (which the page shows) and stops the loop.
void run_in_browser(GameWindow& window, Clock& clock);

} // namespace quarnix::web

// For the page and whoever measures it, from JavaScript as Module._quarnix_ticks() and
// Module._quarnix_presents(): the 64 Hz grid ticks on which a timer ran, and the frames
// presented, since the window was shown; 0 before it is.
extern "C" int quarnix_ticks();
extern "C" int quarnix_presents();
