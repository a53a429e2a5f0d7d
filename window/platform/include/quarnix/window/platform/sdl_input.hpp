// SDL's pointer, button and key events as the platform-neutral input of the window's core.
#pragma once

#include <SDL_events.h>

#include <optional>

#include "quarnix/window/core/input_event.hpp"

namespace quarnix {

// The window's inner area in its own units: a finger's place comes as a fraction of it.
struct WindowUnits {
  int width = 0;
  int height = 0;
};

// Motion, mouse button, key-down and finger events; empty for every other event. SDL gives the
// mouse's positions in the window's own units, relative to the inner area; at a scale of s
// units per designed pixel each becomes the designed pixel under it, so the core sees what it
// would at scale 1. A finger's, a fraction of the window's size, becomes its place in designed
// pixels, unrounded, each finger of each touch device a finger of its own.
std::optional<InputEvent> translate(const SDL_Event& event, int scale = 1, WindowUnits window = {});

} // namespace quarnix
