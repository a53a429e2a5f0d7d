// Stepping the real window and checking the record after each pass.
#include "window_rig.hpp"

#include <SDL_timer.h>

#include <cstdlib>

#include "quarnix/window/platform/desktops/this_desktop.hpp"

namespace quarnix::stress {

// Opens the real window on the fake clock and drives it one pass at a time. push only queues an
// event, step lets the window take what is queued, and each pass that ran is followed by check,
// which also looks once at the opening. check compares the record with what its last look kept, so
// every pass needs its look; only the first fault is held.
WindowRig::WindowRig(std::function<void(Game&)> after_load) {
  // Set before the window opens, since SDL picks its driver when video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  fonts_ = std::make_unique<Fonts>();
  window_ = std::make_unique<GameWindow>(game_, clock_, *fonts_, this_desktop(),
                                         WindowSetup{std::move(after_load)});
  opened_ = clock_.now();
  window_id_ = SDL_GetWindowID(window_->sdl_window());
  checks_.emplace(game_.record);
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
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP:
    event.tfinger.windowID = window_id_;
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    event.key.windowID = window_id_;
    break;
  default:
    break;
  }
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
  const std::string problems = checks_->look(game_.record, window_->pointer().shown());
  // Only the GameTally part is overwritten, so passes keeps its own count.
  static_cast<testing::GameTally&>(tally_) = checks_->tally();
  if (!problems.empty() && fault_.empty()) {
    fault_ = "after pass " + std::to_string(tally_.passes) + ": " + problems;
  }
  if (checks_->game_ended() && on_game_over) {
    on_game_over(game_);
  }
}

} // namespace quarnix::stress
