// What each timer's tick runs, and where its flag lives.
#include "quarnix/window/core/timers.hpp"

#include <ostream>

#include "quarnix/window/core/handlers.hpp"

namespace quarnix {

// Ties each TimerId to its enabled flag in the record and to the game call its tick makes.
// run_tick does not look at the flag, so the caller must check it first.
bool timer_enabled(const Record& r, TimerId t) {
  switch (t) {
  case TimerId::Tmr1:
    return r.Tmr1.enabled;
  case TimerId::Tmr2:
    return r.Tmr2.enabled;
  case TimerId::Tmr3:
    return r.Tmr3.enabled;
  case TimerId::Tmr4:
    return r.Tmr4.enabled;
  case TimerId::Tmr5:
    return r.Tmr5.enabled;
  }
  return false;
}

void run_tick(Game& game, TimerId t) {
  switch (t) {
  case TimerId::Tmr1:
    randomtick(game);
    break;
  case TimerId::Tmr2:
    game.shottick(0);
    break;
  case TimerId::Tmr3:
    game.shottick(1);
    break;
  case TimerId::Tmr4:
    game.shottick(2);
    break;
  case TimerId::Tmr5:
    game.maintick();
    break;
  }
}

std::ostream& operator<<(std::ostream& out, TimerId t) {
  // The enum value counts from zero, so value 0 prints as Tmr1.
  return out << "Tmr" << static_cast<int>(t) + 1;
}

} // namespace quarnix
