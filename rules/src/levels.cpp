// Level set-up and scoring.
#include <cmath>

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/number_text.hpp"

namespace quarnix {
namespace {

// The product is truncated in double, so a draw just below 1 never reaches the count.
float cell(double r, int count) { return static_cast<float>(std::trunc(r * count)); }

} // namespace

void Game::seuraavataso() {
  Record& r = record;
  r.Lbllevel2.caption = numbertext(static_cast<std::int16_t>(r.levelindex + 1));
  r.enemiesleft = static_cast<std::int16_t>(r.levelindex + 1);
  const int bound = r.levelindex;
  for (int i = 0; i <= bound; ++i) {
    const float column = cell(random.draw(), 39);
    const float row = cell(random.draw(), 22);
    const float turn = cell(random.draw(), 12);
    EnemyBox& enemy = r.Picenemy[static_cast<std::size_t>(i)];
    enemy.left = 240.0f * column + 360.0f;
    enemy.top = 240.0f * row + 960.0f;
    r.direction[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(turn + 1.0f);
    enemy.visible = true;
  }
}

void Game::osuma() {
  Record& r = record;
  r.enemiesleft = static_cast<std::int16_t>(r.enemiesleft - 1);
  // Deliberate: the score stops at 32767 rather than wrapping to a negative number.
  if (r.score < max_score) {
    r.score = static_cast<std::int16_t>(r.score + 1);
  }
  r.Lblscore2.caption = numbertext(r.score);
  if (r.enemiesleft != 0) {
    return;
  }
  if (r.levelindex < maxlevelindex) {
    r.levelindex = static_cast<std::int16_t>(r.levelindex + 1);
  }
  seuraavataso();
}

} // namespace quarnix
