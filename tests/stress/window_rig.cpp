// Stepping the real window and checking the record after each pass.
#include "window_rig.hpp"

#include <SDL_timer.h>

#include <cstdlib>
#include <sstream>

#include "invariants.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"

namespace quarnix::stress {

// Drives a real window one pass at a time and compares the record after each pass with what the
// previous check left in playing_, hiscore_ and energy_. step() runs the window and then check(),
// which updates the tally and keeps the first problem as text in fault_. The constructor checks
// once as well, after copying playing_ and hiscore_ from the record, so a game already in play is
// not counted as started.
WindowRig::WindowRig(std::function<void(Game&)> after_load) {
  // This comes before the window is made because SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  fonts_ = std::make_unique<Fonts>();
  window_ = std::make_unique<GameWindow>(game_, clock_, *fonts_, this_desktop(),
                                         WindowSetup{std::move(after_load)});
  opened_ = clock_.now();
  window_id_ = SDL_GetWindowID(window_->sdl_window());
  hiscore_ = game_.record.hiscore;
  playing_ = game_.record.Picown.visible;
  check();
}

WindowRig::~WindowRig() = default;

void WindowRig::push(SDL_Event event) {
  event.common.timestamp = SDL_GetTicks();
  switch (event.type) {
  case SDL_WINDOWEVENT:
    event.window.windowID = window_id_;
    break;
  case SDL_MOUSEMOTION:
    event.motion.windowID = window_id_;
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    event.button.windowID = window_id_;
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    event.key.windowID = window_id_;
    break;
  default:
    break;
  }
  // A result of 0 means that an event filter dropped the event, which is not taken as a fault.
  if (SDL_PushEvent(&event) < 0) {
    fault_ = fault_.empty() ? std::string("SDL_PushEvent: ") + SDL_GetError() : fault_;
  }
}

bool WindowRig::step() {
  if (!window_->step()) {
    return false;
  }
  ++tally_.passes;
  check();
  return true;
}

void WindowRig::check() {
  const Record& r = game_.record;
  std::ostringstream out;
  const bool playing = r.Picown.visible;
  out << testing::broken(r, playing);
  // The pointer is hidden exactly while a game runs, through the window's show/hide counter.
  if (window_->pointer().shown() == r.pointerhidden || r.pointerhidden != playing) {
    out << "pointer drawn " << window_->pointer().shown() << " with the flag " << r.pointerhidden
        << " in play " << playing << "; ";
  }
  // Starts and ends are seen by comparing two checks, so a game that ended and began again within
  // one pass would count as neither.
  if (playing && !playing_) {
    ++tally_.games_started;
  }
  const bool game_ended = !playing && playing_;
  if (game_ended) {
    ++tally_.games_over;
    // The game over keeps the better of the run's best and this game's score.
    const std::int16_t expected = r.score > hiscore_ ? r.score : hiscore_;
    // With a best of 500, a game of 700 must leave 700 and a game of 300 must leave 500.
    if (r.hiscore != expected) {
      out << "hi-score " << r.hiscore << " after a game of " << r.score << " with best " << hiscore_
          << "; ";
    }
    hiscore_ = r.hiscore;
  } else if (r.hiscore != hiscore_) {
    out << "hi-score changed from " << hiscore_ << " to " << r.hiscore << " outside a game over; ";
  }
  // playing_ still describes the previous pass here, so a loss in the pass that ends a game counts
  // too. A fall from 45 to 15 is two contacts.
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
  const std::string problems = out.str();
  // Pass 0 in this text stands for the constructor's check.
  if (!problems.empty() && fault_.empty()) {
    fault_ = "after pass " + std::to_string(tally_.passes) + ": " + problems;
  }
  // This runs last, so whatever the callback changes in the game is judged by the next check.
  if (game_ended && on_game_over) {
    on_game_over(game_);
  }
}

} // namespace quarnix::stress
