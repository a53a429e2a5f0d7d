// A player that plays well: it foresees where each enemy will be, fires where a shot will meet
// one, and moves the ship out of the way of enemies coming down on it.
#pragma once

#include <SDL_events.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/core/timer_pacer.hpp"

namespace quarnix::stress {

struct BotCounts {
  std::int64_t shots_fired = 0;
  std::int64_t dodges = 0;   // moves made only to get out of an enemy's way
  std::int64_t cornered = 0; // passes with no place safe from contact
  std::int64_t sought = 0;   // moves made to meet an enemy on purpose
};

class AimingBot {
public:
  // Playing well, or seeking contact to end the game on purpose.
  bool careless = false;

  // The events to give the window before its next pass, which serves the timers due at
  // `pass_time`. The bot sees what a player sees, the record, and knows the timers' pace.
  std::vector<SDL_Event> act(const Record& record, const TimerPacer& pacer,
                             std::chrono::nanoseconds pass_time);

  const BotCounts& counts() const { return counts_; }

private:
  // Where each enemy of the level stands after j main ticks, j = 0 to horizon.
  void foresee(const Record& record);
  // How many main ticks have run before the shot ticks of the pass `offset` passes ahead.
  int ticks_before(int offset) const;
  std::vector<SDL_Event> seek_contact(const Record& record);
  // How many contacts the ship at `ship` would take in the next pass.
  int contacts(float ship, bool shots_ticking, int offset) const;

  struct Place {
    float left;
    float top;
  };
  static constexpr int horizon = 12; // main ticks: more than a shot's 19 grid ticks take
  static constexpr int shot_ticks = 19;

  std::vector<int> slots_;  // visible enemies of the level
  std::vector<Place> path_; // slots_.size() × (horizon + 1)
  int first_main_ = 0;      // passes until the next main tick: 0 or 1
  BotCounts counts_;
};

} // namespace quarnix::stress
