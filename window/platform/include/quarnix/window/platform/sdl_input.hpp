// SDL's pointer, button and key events as the platform-neutral input of the window's core.
#pragma once

#include <SDL_events.h>

#include <optional>

#include "quarnix/window/core/input_event.hpp"

namespace quarnix {

// Motion, mouse button and key-down events; empty for every other event. SDL gives positions
// in the window's own units, relative to the inner area; at a scale of s units per designed
// pixel each becomes the designed pixel under it, so the core sees what it would at scale 1.
std::optional<InputEvent> translate(const SDL_Event& event, int scale = 1);

} // namespace quarnix
