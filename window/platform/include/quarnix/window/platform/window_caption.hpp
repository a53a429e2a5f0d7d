// The window's title after it is made: a replay says in it what it shows and how it ended.
#pragma once

#include <SDL_video.h>

#include <string_view>

namespace quarnix {

// The designed caption ("Quarnix") followed by what is said, as "Quarnix (replay)"; the
// designed caption alone when nothing is.
void set_window_caption(SDL_Window* window, std::string_view said);

} // namespace quarnix
