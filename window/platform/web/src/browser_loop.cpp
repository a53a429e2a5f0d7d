// The loop's turns through emscripten's main loop, timed by setTimeout to the next deadline and
// woken early by SDL's events.
#include "quarnix/window/platform/web/browser_loop.hpp"

#include <SDL_events.h>
#include <emscripten.h>

#include <exception>
#include <iostream>

#include "quarnix/window/platform/wait_timeout.hpp"

namespace quarnix::web {
namespace {

struct Running {
  GameWindow* window = nullptr;
  Clock* clock = nullptr;
  bool in_turn = false; // events queued now are taken by this turn's pass
  bool woken = false;   // an event has moved the next turn to now already
};

Running running;

void stop(const char* why) {
  std::cerr << "quarnix: " << why << "; reload the page to play again\n";
  emscripten_cancel_main_loop();
}

// One of the desktop loop's steps, then the sleep until the next deadline, in whole
// milliseconds from this turn's start (when emscripten counts the timeout from), rounded up as
// the desktop's wait is, and one more for setTimeout's rounding down of what is left.
void turn(void* /*unused*/) {
  running.in_turn = true;
  running.woken = false;
  const std::chrono::nanoseconds started = running.clock->now();
  try {
    if (!running.window->step()) {
      emscripten_cancel_main_loop(); // closed: no more turns
      return;
    }
  } catch (const std::exception& e) {
    stop(e.what());
    return;
  }
  running.in_turn = false;
  int timeout = wait_timeout_ms(running.window->core().next_deadline(), started);
  if (timeout < 0) { // no deadline at all: the heartbeat's
    timeout = static_cast<int>(Dispatcher::heartbeat.count());
  }
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, timeout + 1);
}

// An event queued between turns wakes the loop now, as it ends the desktop's wait: the pending
// timeout is dropped and the next turn comes at once.
int wake_for(void* /*unused*/, SDL_Event* /*event*/) {
  if (running.window != nullptr && !running.in_turn && !running.woken) {
    running.woken = true;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    emscripten_resume_main_loop();
  }
  return 1;
}

} // namespace

void run_in_browser(GameWindow& window, Clock& clock) {
  running.window = &window;
  running.clock = &clock;
  SDL_AddEventWatch(wake_for, nullptr);
  // Timed by setTimeout from the first turn on, which comes within a millisecond (1000 turns a
  // second): the frame rate 0 would ask for requestAnimationFrame, which never comes while the
  // page is in a hidden tab, where the game would then not start at all.
  constexpr int first_turn_rate = 1000;
  emscripten_set_main_loop_arg(turn, nullptr, first_turn_rate, false);
}

} // namespace quarnix::web

extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_ticks() {
  using quarnix::web::running;
  return running.window != nullptr
             ? static_cast<int>(running.window->core().pacer().grid_ticks_run())
             : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_presents() {
  using quarnix::web::running;
  return running.window != nullptr ? static_cast<int>(running.window->presents()) : 0;
}
