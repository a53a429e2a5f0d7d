// The game's real window on a fake clock, stepped by a test, with the record's invariants and
// the game's bookkeeping checked after every pass.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fake_clock.hpp"
#include "play_checks.hpp"
#include "quarnix/rules/game.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/game_window.hpp"

namespace quarnix::stress {

struct Tally : testing::GameTally {
  std::int64_t passes = 0;
};

class WindowRig {
public:
  // Opens the window on SDL's offscreen driver unless SDL_VIDEODRIVER names another.
  explicit WindowRig(std::function<void(Game&)> after_load = {});
  ~WindowRig();
  WindowRig(const WindowRig&) = delete;
  WindowRig& operator=(const WindowRig&) = delete;

  // Puts an event in SDL's queue, addressed to the window, for the next step to gather.
  void push(SDL_Event event);
  // One step of the window's own loop: it gathers what is queued, or waits until the fake
  // clock's next deadline (which the caller should have reached), then runs one pass. Returns
  // false once the window has been closed.
  bool step();

  // The first fault seen after a pass, with the pass's number; empty while all is well.
  const std::string& fault() const { return fault_; }
  const Tally& tally() const { return tally_; }
  // Runs after the pass in which a game ended, with the record as the game over left it.
  std::function<void(Game&)> on_game_over;

  Game& game() { return game_; }
  const Record& record() const { return game_.record; }
  FakeClock& clock() { return clock_; }
  GameWindow& window() { return *window_; }
  // Game time run so far: how far the fake clock has moved since the window was opened.
  std::chrono::nanoseconds played() const { return clock_.now_const() - opened_; }

private:
  void check();

  FakeClock clock_;
  DefaultRandom random_;
  Game game_{random_};
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<GameWindow> window_;
  std::chrono::nanoseconds opened_{};
  Uint32 window_id_ = 0;
  std::optional<testing::PlayChecks> checks_;
  Tally tally_;
  std::string fault_;
};

} // namespace quarnix::stress
