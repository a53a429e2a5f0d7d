// A busy level that stands still, for comparing what a window shows with the canvas's picture:
// the same record in the program under test and in the test that looks at it.
#pragma once

#include "quarnix/rules/game.hpp"

namespace quarnix::testing {

// After loadgame: level 85 with its 85 enemies, three shots on their way, a score and a part
// of the energy spent, and every timer stopped, so nothing moves until the pointer does.
void busy_level(Game& game);

} // namespace quarnix::testing
