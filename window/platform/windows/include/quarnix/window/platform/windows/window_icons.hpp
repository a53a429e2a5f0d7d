// The window icon at the sizes Windows asks for, from the program's icon resource.
#pragma once

#include <SDL_video.h>

namespace quarnix::windows {

// Gives the window the program's icon resource at the system's small and large icon sizes, so
// the title bar shows the small icon as drawn rather than SDL's large one shrunk; does nothing
// where the window is not a Windows one or the program has no such resource.
void set_window_icons(SDL_Window* window);

} // namespace quarnix::windows
