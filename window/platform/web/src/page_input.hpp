// The page's mouse and touches as the window's input, mapped to the picture through the one
// viewport (page_screen.hpp) and handed on in the order they came.
#pragma once

#include <functional>

#include "quarnix/window/platform/game_window.hpp"

namespace quarnix::web {

// From now on the mouse over the canvas and every touch on the page go to window as the
// core's input, each after what SDL had queued before it, and wake is called after each so
// that the loop's turn comes at once. SDL's own mouse and finger events are turned off: it
// would map them from the canvas's bounding box by its own rule.
void take_page_input(GameWindow& window, std::function<void()> wake);

} // namespace quarnix::web
