// One look at the record: the invariants, then the bookkeeping of games, scores and contacts.
#include "play_checks.hpp"

#include <sstream>

#include "invariants.hpp"
#include "quarnix/rules/constants.hpp"

namespace quarnix::testing {

PlayChecks::PlayChecks(const Record& first)
    : playing_(first.Picown.visible), hiscore_(first.hiscore), energy_(first.energy) {}

std::string PlayChecks::look(const Record& r, bool pointer_shown) {
  std::ostringstream out;
  const bool playing = r.Picown.visible;
  out << broken(r, playing);
  // The pointer is hidden exactly while a game runs, through the window's show/hide counter.
  if (pointer_shown == r.pointerhidden || r.pointerhidden != playing) {
    out << "pointer drawn " << pointer_shown << " with the flag " << r.pointerhidden << " in play "
        << playing << "; ";
  }
  if (playing && !playing_) {
    ++tally_.games_started;
  }
  game_ended_ = !playing && playing_;
  if (game_ended_) {
    ++tally_.games_over;
    // The game over keeps the better of the run's best and this game's score.
    const std::int16_t expected = r.score > hiscore_ ? r.score : hiscore_;
    if (r.hiscore != expected) {
      out << "hi-score " << r.hiscore << " after a game of " << r.score << " with best " << hiscore_
          << "; ";
    }
    hiscore_ = r.hiscore;
  } else if (r.hiscore != hiscore_) {
    out << "hi-score changed from " << hiscore_ << " to " << r.hiscore << " outside a game over; ";
  }
  if (playing_ && r.energy < energy_) {
    tally_.contacts += (energy_ - r.energy) / contactdamage;
  }
  playing_ = playing;
  energy_ = r.energy;
  if (playing && r.levelindex + 1 > tally_.toplevel) {
    tally_.toplevel = r.levelindex + 1;
  }
  if (r.score > tally_.top_score) {
    tally_.top_score = r.score;
  }
  tally_.score_limit = tally_.score_limit || r.score == max_score;
  return out.str();
}

} // namespace quarnix::testing
