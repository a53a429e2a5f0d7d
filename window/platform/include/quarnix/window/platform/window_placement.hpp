// Where the window first stands: centred on the screen as the player sees it, frame included.
#pragma once

#include <SDL_video.h>

namespace quarnix {

// SDL centres the inner area, and a window manager that keeps the requested place then puts
// the frame's corner there, so the window sits low by the height of its title bar. Once the
// frame is known (the window manager tells it a moment after the window is shown), this moves
// the window so that the frame is centred on its display, and returns true. Returns false,
// doing nothing, while the frame is unknown: always so where there is no frame or the
// platform places windows itself (Wayland).
bool centre_frame(SDL_Window* window);

} // namespace quarnix
