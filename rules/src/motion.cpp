// The main tick: every enemy of the level moves one step and bounces, then the contact check.
#include "quarnix/rules/bounce.hpp"
#include "quarnix/rules/game.hpp"

namespace quarnix {

void Game::maintick() {
  Record& r = record;
  const int bound = r.levelindex;
  for (int i = 0; i <= bound; ++i) {
    EnemyBox& enemy = r.Picenemy[static_cast<std::size_t>(i)];
    if (!enemy.visible) {
      continue;
    }
    std::int16_t& code = r.direction[static_cast<std::size_t>(i)];
    const Step step = stepof(code);
    enemy.left = enemy.left + step.across;
    enemy.top = enemy.top + step.down;
    code = bounce(code, enemy.left, enemy.top);
  }
  tarkistus2();
}

} // namespace quarnix
