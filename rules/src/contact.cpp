// Contact damage and game over.
#include "quarnix/rules/game.hpp"
#include "quarnix/rules/number_text.hpp"

namespace quarnix {

void Game::tarkistus2() {
  Record& r = record;
  const float ship = r.Picown.left;
  const int bound = r.levelindex;
  for (int i = 0; i <= bound; ++i) {
    const EnemyBox& enemy = r.Picenemy[static_cast<std::size_t>(i)];
    if (!enemy.visible) {
      continue;
    }
    // Only the enemy's top is tested, not the ship's lower edge; kept as the game had it.
    if (enemy.top > contactrow && enemy.left + spritesize > ship &&
        ship + spritesize > enemy.left) {
      vihollisosuma();
    }
  }
}

void Game::vihollisosuma() {
  Record& r = record;
  r.energy = static_cast<std::int16_t>(r.energy - contactdamage);
  if (r.energy < contactdamage) {
    // The bar keeps its last width; it is hidden by the game over.
    peliloppu();
    return;
  }
  r.Lblenergy.width = r.energy;
}

void Game::peliloppu() {
  Record& r = record;
  r.Picown.visible = false;
  for (ShotLine& line : r.Line2) {
    line.visible = false;
  }
  r.Tmr2.enabled = false;
  r.Tmr3.enabled = false;
  r.Tmr4.enabled = false;
  r.Tmr5.enabled = false;
  for (EnemyBox& enemy : r.Picenemy) {
    enemy.visible = false;
  }
  r.Lblenergy.visible = false;
  r.Lblgameover.visible = true;
  if (r.score > r.hiscore) {
    r.hiscore = r.score;
    r.Lblhigh2.caption = numbertext(r.hiscore);
  }
  r.Cmdnew.visible = true;
  r.pointerhidden = false;
}

} // namespace quarnix
