// Firing, flight and the shot collision check.
#include "quarnix/rules/game.hpp"

namespace quarnix {

void Game::fillshot(int k) {
  Record& r = record;
  const auto slot = static_cast<std::size_t>(k);
  r.shotx[slot] = r.Picown.left + shotoffset;
  r.shoty[slot] = 7680;
  r.Line2[slot].x1 = r.shotx[slot];
  r.Line2[slot].x2 = r.shotx[slot];
  r.shottimer(k).enabled = true;
}

void Game::ammus() {
  Record& r = record;
  r.fired = 0;
  if (!r.Tmr2.enabled) {
    fillshot(0);
    r.fired = 1;
  }
  if (r.fired == 0 && !r.Tmr3.enabled) {
    fillshot(1);
    r.fired = 1;
  }
  if (r.fired == 0 && !r.Tmr4.enabled) {
    fillshot(2);
    r.fired = 1;
  }
}

void Game::shottick(int k) {
  Record& r = record;
  const auto slot = static_cast<std::size_t>(k);
  if (r.shoty[slot] <= shotceiling) {
    r.shottimer(k).enabled = false;
    r.Line2[slot].visible = false;
    return;
  }
  r.shoty[slot] = static_cast<std::int16_t>(r.shoty[slot] - shotstep);
  r.Line2[slot].y1 = r.shoty[slot];
  r.Line2[slot].y2 = static_cast<std::int16_t>(r.shoty[slot] + shotlength);
  r.Line2[slot].visible = true;
  tarkistus1();
}

void Game::tarkistus1() {
  Record& r = record;
  for (int k = 0; k < shotslots; ++k) {
    ShotLine& line = r.Line2[static_cast<std::size_t>(k)];
    // The bound is read anew for each slot: a level cleared by an earlier slot's hit brings
    // the new level's enemies into the later slots' passes.
    const int bound = r.levelindex;
    // Only this slot's own hit hides its line, and after that its pass finds nothing.
    if (!line.visible) {
      continue;
    }
    for (int i = 0; i <= bound; ++i) {
      EnemyBox& enemy = r.Picenemy[static_cast<std::size_t>(i)];
      if (!enemy.visible) {
        continue;
      }
      if (!(enemy.top + spritesize > line.y1 && line.y2 > enemy.top)) {
        continue;
      }
      if (!(enemy.left + spritesize > line.x1 && line.x1 > enemy.left)) {
        continue;
      }
      enemy.visible = false;
      r.shottimer(k).enabled = false;
      line.visible = false;
      osuma();
      break;
    }
  }
  tarkistus2();
}

} // namespace quarnix
