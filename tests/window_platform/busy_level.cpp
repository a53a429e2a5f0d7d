// The busy level that stands still.
#include "busy_level.hpp"

#include "game_states.hpp"

#include "quarnix/rules/number_text.hpp"

namespace quarnix::testing {

// Runs level85 first, then overwrites its shots, score and energy, and disables the five timers
// last.
void busy_level(Game& game) {
  level85(game);
  Record& r = game.record;
  const float xs[shotslots] = {2985.0f, 6000.0f, 8400.0f};
  const float tops[shotslots] = {6000.0f, 3600.0f, 1200.0f};
  for (int k = 0; k < shotslots; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    r.Line2[slot] = {xs[k], xs[k], tops[k], tops[k] + 240.0f, true};
  }
  r.score = 4321;
  // The caption is text kept apart from the number, so both are set or the window would show
  // another score.
  r.Lblscore2.caption = numbertext(r.score);
  r.energy = 1000;
  r.Lblenergy.width = 1000.0f;
  for (Timer* t : {&r.Tmr1, &r.Tmr2, &r.Tmr3, &r.Tmr4, &r.Tmr5}) {
    t->enabled = false;
  }
}

} // namespace quarnix::testing
