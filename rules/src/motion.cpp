// The main tick: every enemy of the level moves one step and bounces, then the contact check.
#include "quarnix/rules/bounce.hpp"
#include "quarnix/rules/game.hpp"

namespace quarnix {

void Game::maintick() {
  Record& r = record;
  const int bound = r.levelindex;
  const float ship = r.Picown.left;
  // The contact check reads only each enemy's own place and the ship's left, which the motion
  // pass does not change, so touches are counted on the way and paid for after the pass.
  int touches = 0;
  for (int i = 0; i <= bound; ++i) {
    EnemyBox& enemy = r.Picenemy[static_cast<std::size_t>(i)];
    if (!enemy.visible) {
      continue;
    }
    std::int16_t& code = r.direction[static_cast<std::size_t>(i)];
    const Step step = step_of(code);
    enemy.left = enemy.left + step.across;
    enemy.top = enemy.top + step.down;
    code = bounce(code, enemy.left, enemy.top);
    touches += touching(enemy, ship) ? 1 : 0;
  }
  // As the check after the pass would: one contact per touching enemy, in slot order, until a
  // contact ends the game and hides the rest.
  for (int n = 0; n < touches; ++n) {
    vihollisosuma();
    if (r.energy < contactdamage) {
      break;
    }
  }
}

bool Game::maintick_idle() const {
  // Hidden enemies neither move nor touch the ship.
  for (int i = 0; i <= record.levelindex; ++i) {
    if (record.Picenemy[static_cast<std::size_t>(i)].visible) {
      return false;
    }
  }
  return true;
}

} // namespace quarnix
