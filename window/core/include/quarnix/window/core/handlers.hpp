// The window's input handlers: the ship follows the pointer, a click fires, the ticker draws.
#pragma once

#include "quarnix/rules/game.hpp"

namespace quarnix {

// x is the pointer's horizontal position in twips.
void pointermove(Game& game, float x);
void clickfire(Game& game);
void randomtick(Game& game);

} // namespace quarnix
