// Foresight by the game's own steps and bounces; shots aimed at the first meeting they will have.
#include "aiming_bot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "quarnix/rules/bounce.hpp"
#include "quarnix/rules/constants.hpp"
#include "quarnix/rules/game.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/steering.hpp"
#include "quarnix/window/core/timers.hpp"
#include "sdl_events.hpp"

namespace quarnix::stress {
namespace {

// The bare row below the frame: nothing takes the pointer there, so the ship follows it at
// any x.
const int bare_y_pixel = steering_span().row;

using testing::button_event;
using testing::motion_event;

void click(std::vector<SDL_Event>& events, int x, int y) {
  events.push_back(motion_event(x, y));
  events.push_back(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
  events.push_back(button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
}

void click_button(std::vector<SDL_Event>& events, ElementId id) {
  const ElementDesign& d = design(id);
  click(events, (d.left + d.width / 2) / twips_per_pixel, (d.top + d.height / 2) / twips_per_pixel);
}

// The contact check's own test, for an enemy at a place of its foreseen path.
bool touches(float enemy_left, float enemy_top, float ship) {
  return Game::touching(EnemyBox{enemy_left, enemy_top, true}, ship);
}

float clamp_ship(float left) { return std::clamp(left, frameleft, maxleft); }

} // namespace

void AimingBot::foresee(const Record& r) {
  slots_.clear();
  path_.clear();
  for (int i = 0; i <= r.levelindex; ++i) {
    const EnemyBox& e = r.Picenemy[static_cast<std::size_t>(i)];
    if (!e.visible) {
      continue;
    }
    slots_.push_back(i);
    float left = e.left;
    float top = e.top;
    std::int16_t code = r.direction[static_cast<std::size_t>(i)];
    path_.push_back({left, top});
    for (int j = 1; j <= horizon; ++j) {
      const Step step = step_of(code);
      left += step.across;
      top += step.down;
      code = bounce(code, left, top);
      path_.push_back({left, top});
    }
  }
}

int AimingBot::ticks_before(int offset) const {
  return offset <= first_main_ ? 0 : (offset - first_main_ + 1) / 2;
}

int AimingBot::contacts(float ship, bool shots_ticking, int offset) const {
  const int before = ticks_before(offset);
  const bool maintick = offset >= first_main_ && (offset - first_main_) % 2 == 0;
  int count = 0;
  for (std::size_t e = 0; e < slots_.size(); ++e) {
    const Place* path = &path_[e * (horizon + 1)];
    if (shots_ticking && touches(path[before].left, path[before].top, ship)) {
      ++count;
    }
    if (maintick && touches(path[before + 1].left, path[before + 1].top, ship)) {
      ++count;
    }
  }
  return count;
}

std::vector<SDL_Event> AimingBot::act(const Record& r, const TimerPacer& pacer,
                                      std::chrono::nanoseconds pass_time) {
  std::vector<SDL_Event> events;
  if (r.Cmdstart.visible) {
    click_button(events, element::Cmdstart);
    return events;
  }
  if (r.Cmdnew.visible) {
    click_button(events, element::Cmdnew);
    return events;
  }
  if (!r.Picown.visible) {
    return events;
  }
  const auto main = pacer.next_tick(TimerId::Tmr5);
  first_main_ = main && *main <= pass_time ? 0 : 1;
  foresee(r);

  if (careless) {
    return seek_contact(r);
  }

  bool shots_ticking = false;
  bool free_slot = false;
  std::vector<bool> targeted(slots_.size(), false);
  for (int k = 0; k < shotslots; ++k) {
    if (!r.shot_timer(k).enabled) {
      free_slot = true;
      continue;
    }
    shots_ticking = true;
    // Which enemy this shot will meet first, so that no second shot is spent on it.
    const float x = r.Line2[static_cast<std::size_t>(k)].x1;
    int y = r.shoty[static_cast<std::size_t>(k)];
    for (int offset = 0; y > shot_ceiling && offset <= 2 * horizon - 3; ++offset) {
      y -= shot_step;
      const int before = ticks_before(offset);
      bool met = false;
      for (std::size_t e = 0; e < slots_.size() && !met; ++e) {
        const Place& p = path_[e * (horizon + 1) + static_cast<std::size_t>(before)];
        if (p.top + spritesize > static_cast<float>(y) &&
            static_cast<float>(y + shot_length) > p.top && p.left + spritesize > x && x > p.left) {
          targeted[e] = true;
          met = true;
        }
      }
      if (met) {
        break;
      }
    }
  }

  const float here = r.Picown.left;
  float goal = here;
  bool fire = false;
  if (free_slot) {
    int soonest = std::numeric_limits<int>::max();
    for (std::size_t e = 0; e < slots_.size(); ++e) {
      if (targeted[e]) {
        continue;
      }
      for (int n = 1; n <= shot_ticks && n < soonest; ++n) {
        const float y1 = static_cast<float>(shiptop - static_cast<float>(shot_step * n));
        const Place& p = path_[e * (horizon + 1) + static_cast<std::size_t>(ticks_before(n))];
        if (!(p.top + spritesize > y1 && y1 + shot_length > p.top)) {
          continue;
        }
        // The shot leaves 300 twips right of the ship's left: the ship at the enemy's left
        // puts it through the enemy's middle.
        const float ship = clamp_ship(p.left);
        if (contacts(ship, shots_ticking, 0) == 0) {
          soonest = n;
          goal = ship;
          fire = true;
          break;
        }
      }
    }
  }
  if (!fire && contacts(here, shots_ticking, 0) > 0) {
    // Out of the way: the nearest place free of contact in this pass, and in the next one if
    // that can be had too.
    int best_risk = std::numeric_limits<int>::max();
    float best_distance = std::numeric_limits<float>::max();
    for (float ship = frameleft; ship <= maxleft; ship += 60.0f) {
      const int risk = contacts(ship, shots_ticking, 0) * 100 + contacts(ship, true, 1);
      const float distance = std::abs(ship - here);
      if (risk < best_risk || (risk == best_risk && distance < best_distance)) {
        best_risk = risk;
        best_distance = distance;
        goal = ship;
      }
    }
    ++(best_risk >= 100 ? counts_.cornered : counts_.dodges);
  }
  const int x = static_cast<int>(goal) / twips_per_pixel;
  if (goal != here) {
    events.push_back(motion_event(x, bare_y_pixel));
  }
  if (fire) {
    events.push_back(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, bare_y_pixel));
    events.push_back(button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, bare_y_pixel));
    ++counts_.shots_fired;
  }
  return events;
}

std::vector<SDL_Event> AimingBot::seek_contact(const Record& r) {
  std::vector<SDL_Event> events;
  // Under the enemy lowest down, which comes to the contact row first.
  const Place* lowest = nullptr;
  for (std::size_t e = 0; e < slots_.size(); ++e) {
    const Place& p = path_[e * (horizon + 1) + 1];
    if (lowest == nullptr || p.top > lowest->top) {
      lowest = &p;
    }
  }
  if (lowest != nullptr && clamp_ship(lowest->left) != r.Picown.left) {
    events.push_back(
        motion_event(static_cast<int>(clamp_ship(lowest->left)) / twips_per_pixel, bare_y_pixel));
    ++counts_.sought;
  }
  return events;
}

} // namespace quarnix::stress
