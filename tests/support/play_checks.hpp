// The checks a running game must pass whenever no handler is running, wherever it runs: the
// record's invariants, the pointer against the flag, the hi-score's moments, and a tally of the
// games seen. The desktop's storm and long play and the browser's test pages share them.
#pragma once

#include <cstdint>
#include <string>

#include "quarnix/rules/record.hpp"

namespace quarnix::testing {

struct GameTally {
  std::int64_t games_started = 0;
  std::int64_t games_over = 0;
  int toplevel = 0; // the highest level shown, levelindex + 1
  std::int16_t top_score = 0;
  bool score_limit = false;  // a score of 32767 was reached
  std::int64_t contacts = 0; // energy lost, in contacts of 15
};

class PlayChecks {
public:
  // Starts from the record as the window shows it first.
  explicit PlayChecks(const Record& first);

  // Looks at the record as the last handler or pass left it, with whether the window draws the
  // pointer now (its show/hide counter). Returns what is wrong, empty when all is well.
  std::string look(const Record& r, bool pointer_shown);

  const GameTally& tally() const { return tally_; }
  // Whether the last look saw a game end.
  bool game_ended() const { return game_ended_; }

private:
  GameTally tally_;
  bool playing_ = false;
  bool game_ended_ = false;
  std::int16_t hiscore_ = 0;
  std::int16_t energy_ = 0;
};

} // namespace quarnix::testing
