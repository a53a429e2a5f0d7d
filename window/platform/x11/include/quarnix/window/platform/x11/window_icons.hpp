// The window icon at both its drawn sizes, for the X11 window manager.
#pragma once

#include <SDL_video.h>

namespace quarnix::x11 {

// Hands the 32- and 16-pixel icons to the window manager, so the title bar shows the small icon
// as drawn rather than the large one shrunk; does nothing where the window is not on X11.
void set_window_icons(SDL_Window* window);

} // namespace quarnix::x11
