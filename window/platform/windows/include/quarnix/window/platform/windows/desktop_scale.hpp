// The whole scale of the monitor a window is on, from that monitor's DPI.
#pragma once

#include <SDL_video.h>

#include <optional>

namespace quarnix::windows {

// The largest whole number at or below the DPI of the monitor the window is on over 96, as a
// program aware of each monitor's DPI is told it; empty where SDL cannot say.
std::optional<int> desktop_scale(SDL_Window* window);

} // namespace quarnix::windows
