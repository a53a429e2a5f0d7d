// The invariants that hold whenever no handler is running.
#include "invariants.hpp"

#include <cmath>
#include <sstream>

#include "quarnix/rules/constants.hpp"

namespace quarnix::testing {
namespace {

// Tests a record against the rules that hold between handlers and gathers the breaches into one
// text. broken() walks the enemy slots, asking step_orbit() whether each shown enemy's place fits
// its direction code, then looks at the shots, the counters and the ship. The multiples are exact,
// with no tolerance for rounding.
bool multiple(float v, int m) { return std::fmod(v, static_cast<float>(m)) == 0.0f; }

bool step_orbit(std::int16_t code, float left, float top) {
  // Written as a negated whole so that a NaN coordinate fails too.
  if (!(left >= frameleft && left <= maxleft && top >= frametop && top <= maxtop)) {
    return false;
  }
  if (!multiple(left, 120) || !multiple(top, 120)) {
    return false;
  }
  // Codes run clockwise, from 1 to 3 up and right round to 10 to 12 up and left; 1, 6, 7 and 12
  // are the steep ones. On the lattice alone, (5040, 3600) suits code 7 but not code 8, because
  // 5040 - 120 = 4920 is no multiple of 240.
  const bool steep_or_diagonal = code == 1 || code == 6 || code == 7 || code == 12 || code == 2 ||
                                 code == 5 || code == 8 || code == 11;
  const bool wide = !(code == 1 || code == 6 || code == 7 || code == 12);
  if (steep_or_diagonal && !multiple(top, 240)) {
    return false;
  }
  if (wide && !multiple(left - 120.0f, 240)) {
    return false;
  }
  const bool moves_up =
      code == 1 || code == 2 || code == 3 || code == 10 || code == 11 || code == 12;
  const bool moves_right = code >= 1 && code <= 6;
  // An enemy on an edge must already be heading away from it: at maxleft code 1 fails, while code
  // 12 passes this test.
  if ((moves_up && top == frametop) || (!moves_up && top == maxtop)) {
    return false;
  }
  if ((moves_right && left == maxleft) || (!moves_right && left == frameleft)) {
    return false;
  }
  return true;
}

} // namespace

std::string broken(const Record& r, bool playing) {
  std::ostringstream out;
  int shown = 0;
  for (int i = 0; i < enemyslots; ++i) {
    const auto& e = r.Picenemy[static_cast<std::size_t>(i)];
    // A hidden slot may hold any place and code.
    if (!e.visible) {
      continue;
    }
    const auto code = r.direction[static_cast<std::size_t>(i)];
    if (i > r.levelindex) {
      out << "enemy " << i << " visible above levelindex " << r.levelindex << "; ";
    }
    if (code < 1 || code > 12) {
      out << "enemy " << i << " has code " << code << "; ";
    }
    if (!step_orbit(code, e.left, e.top)) {
      out << "enemy " << i << " off the lattice at " << e.left << "," << e.top << " code " << code
          << "; ";
    }
    ++shown;
  }
  for (int k = 0; k < shotslots; ++k) {
    const auto& line = r.Line2[static_cast<std::size_t>(k)];
    if (line.x1 != line.x2) {
      out << "shot " << k << " x2 differs from x1; ";
    }
    // The reverse, a hidden shot whose timer runs, is not reported.
    if (line.visible && !r.shot_timer(k).enabled) {
      out << "shot " << k << " shown while its timer is off; ";
    }
  }
  if (r.levelindex < 0 || r.levelindex > maxlevelindex) {
    out << "levelindex " << r.levelindex << "; ";
  }
  if (r.score < 0 || r.hiscore < 0 || r.hiscore > max_score) {
    out << "score " << r.score << " hiscore " << r.hiscore << "; ";
  }
  if (r.energy < 0 || r.energy > fullenergy || r.energy % contactdamage != 0) {
    out << "energy " << r.energy << "; ";
  }
  if (r.Picown.left < frameleft || r.Picown.left > maxleft) {
    out << "ship at " << r.Picown.left << "; ";
  }
  // The energy bar and enemiesleft are compared only in play; outside a game the one demand here
  // is that no enemy is shown.
  if (playing) {
    if (r.Lblenergy.width != static_cast<float>(r.energy)) {
      out << "energy bar " << r.Lblenergy.width << " for energy " << r.energy << "; ";
    }
    if (r.enemiesleft != shown) {
      out << "enemiesleft " << r.enemiesleft << " with " << shown << " shown; ";
    }
  } else if (shown != 0) {
    out << shown << " enemies shown outside a game; ";
  }
  return out.str();
}

} // namespace quarnix::testing
