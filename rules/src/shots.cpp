// Firing, flight and the shot collision check.
#include <limits>

#include "quarnix/rules/game.hpp"

namespace quarnix {

void Game::fill_shot(int k) {
  Record& r = record;
  const auto slot = static_cast<std::size_t>(k);
  r.shotx[slot] = r.Picown.left + shot_offset;
  r.shoty[slot] = 7680;
  r.Line2[slot].x1 = r.shotx[slot];
  r.Line2[slot].x2 = r.shotx[slot];
  r.shot_timer(k).enabled = true;
}

void Game::ammus() {
  Record& r = record;
  r.fired = 0;
  if (!r.Tmr2.enabled) {
    fill_shot(0);
    r.fired = 1;
  }
  if (r.fired == 0 && !r.Tmr3.enabled) {
    fill_shot(1);
    r.fired = 1;
  }
  if (r.fired == 0 && !r.Tmr4.enabled) {
    fill_shot(2);
    r.fired = 1;
  }
}

void Game::shottick(int k) {
  Record& r = record;
  const auto slot = static_cast<std::size_t>(k);
  if (r.shoty[slot] <= shot_ceiling) {
    r.shot_timer(k).enabled = false;
    r.Line2[slot].visible = false;
    return;
  }
  r.shoty[slot] = static_cast<std::int16_t>(r.shoty[slot] - shot_step);
  r.Line2[slot].y1 = r.shoty[slot];
  r.Line2[slot].y2 = static_cast<std::int16_t>(r.shoty[slot] + shot_length);
  r.Line2[slot].visible = true;
  tarkistus1();
}

// Whether any shown shot meets any shown enemy of the level. When none does, the ordered passes
// below would change nothing, and one pass over the enemies answers that for all three shots.
bool Game::any_shot_hits() const {
  const Record& r = record;
  // A hidden shot gets a y1 that no enemy's lower edge passes, so it meets nothing.
  constexpr float never = std::numeric_limits<float>::infinity();
  const ShotLine& a = r.Line2[0];
  const ShotLine& b = r.Line2[1];
  const ShotLine& c = r.Line2[2];
  if (!a.visible && !b.visible && !c.visible) {
    return false;
  }
  const float ay1 = a.visible ? a.y1 : never, ay2 = a.y2, ax = a.x1;
  const float by1 = b.visible ? b.y1 : never, by2 = b.y2, bx = b.x1;
  const float cy1 = c.visible ? c.y1 : never, cy2 = c.y2, cx = c.x1;
  const int bound = r.levelindex;
  for (int i = 0; i <= bound; ++i) {
    const EnemyBox& enemy = r.Picenemy[static_cast<std::size_t>(i)];
    if (!enemy.visible) {
      continue;
    }
    const float top = enemy.top;
    const float bottom = top + spritesize;
    const float left = enemy.left;
    if (bottom > ay1 && ay2 > top && left + spritesize > ax && ax > left) {
      return true;
    }
    if (bottom > by1 && by2 > top && left + spritesize > bx && bx > left) {
      return true;
    }
    if (bottom > cy1 && cy2 > top && left + spritesize > cx && cx > left) {
      return true;
    }
  }
  return false;
}

void Game::tarkistus1() {
  Record& r = record;
  if (!any_shot_hits()) {
    tarkistus2();
    return;
  }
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
      r.shot_timer(k).enabled = false;
      line.visible = false;
      osuma();
      break;
    }
  }
  tarkistus2();
}

} // namespace quarnix
