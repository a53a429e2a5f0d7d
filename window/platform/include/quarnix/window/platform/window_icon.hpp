// The window's icon, at both the sizes it was drawn at.
#pragma once

#include <SDL_video.h>

namespace quarnix {

// Sets the 32-pixel icon through SDL; the desktop adds the 16-pixel one where it can
// (Desktop::add_icons), so the title bar shows the small icon as drawn rather than the large one
// shrunk. Returns false, with nothing changed, when the icon cannot be set.
bool set_window_icon(SDL_Window* window);

} // namespace quarnix
