// SDL's pointer, button and key events as the platform-neutral input of the window's core.
#pragma once

#include <SDL_events.h>

#include <optional>

#include "quarnix/window/core/input_event.hpp"

namespace quarnix {

// Motion, mouse button and key-down events; empty for every other event. Positions are the
// window's own pixels, which SDL already gives relative to the inner area.
std::optional<InputEvent> translate(const SDL_Event& event);

} // namespace quarnix
