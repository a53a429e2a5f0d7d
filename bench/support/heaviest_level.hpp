// Level 85 kept at its heaviest, for the benchmarks of the running window.
#pragma once

#include <random>

#include "quarnix/rules/game.hpp"

namespace quarnix::bench {

// What a benchmark does between passes to keep level 85 at its heaviest, the same on every run.
class HeaviestLevel {
public:
  // A hit enemy comes back at once somewhere on the level's grid, as the level placed them, so
  // the level stays at 85 enemies while everything else about the hit (the score, the shot's
  // end, the enemy gone from where it was) happens as in play. Bringing back the whole level
  // instead would move all 85 at every hit, which a player never sees. Energy is given back
  // before enemies crossing the ship's row could end the game.
  void keep(Record& r);

private:
  std::minstd_rand random_{85};
};

} // namespace quarnix::bench
