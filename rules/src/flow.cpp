// From Start to game over to New game.
#include "quarnix/rules/game.hpp"
#include "quarnix/rules/number_text.hpp"

namespace quarnix {

// Moves the record between the start screen and play. startgame resets neither score nor energy,
// so it plays with what loadgame or newgame left there. newgame puts the first level and full
// energy back and leaves Tmr5 for startgame to enable.
void Game::loadgame() {
  record.score = 0;
  record.energy = fullenergy;
}

void Game::startgame() {
  Record& r = record;
  r.Tmr5.enabled = true;
  r.Cmdstart.visible = false;
  r.Lblscore1.visible = true;
  r.Lblscore2.visible = true;
  r.Lbllevel1.visible = true;
  r.Lbllevel2.visible = true;
  r.Lblhigh1.visible = true;
  r.Lblhigh2.visible = true;
  r.Lblenergy.visible = true;
  r.Picown.visible = true;
  r.pointerhidden = true;
  // Works from levelindex as it stands: 0 places one enemy and captions the level 1.
  seuraavataso();
}

void Game::newgame() {
  Record& r = record;
  r.Lblgameover.visible = false;
  r.Cmdnew.visible = false;
  r.Cmdstart.visible = true;
  r.levelindex = 0;
  r.Lbllevel2.caption = numbertext(static_cast<std::int16_t>(r.levelindex + 1));
  r.score = 0;
  r.Lblscore2.caption = numbertext(r.score);
  r.energy = fullenergy;
  r.Lblenergy.width = r.energy;
  r.Lblscore1.visible = false;
  r.Lblscore2.visible = false;
  r.Lbllevel1.visible = false;
  r.Lbllevel2.visible = false;
  r.Picown.left = shiphomeleft;
}

} // namespace quarnix
