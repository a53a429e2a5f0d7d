// The loop's turns on the browser's timers: one timeout to the next deadline, brought forward
// by input, and none while the page is hidden.
#include "quarnix/window/platform/web/browser_loop.hpp"

#include <SDL_events.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <exception>
#include <iostream>

#include "page_input.hpp"
#include "page_library.hpp"
#include "quarnix/window/platform/wait_timeout.hpp"

namespace quarnix::web {
namespace {

struct Running {
  GameWindow* window = nullptr;
  Clock* clock = nullptr;
  bool in_turn = false; // input arriving now is taken by this turn's pass
  long timeout = 0;     // the pending turn's timeout; 0 when none is pending
  bool woken = false;   // the pending turn comes at once
  bool hidden = false;  // no turn comes until the page is shown
  bool stopped = false;
};

Running running;

void turn(void* unused);

// The one pending turn, after ms: a timeout pending already is cleared first, so that no
// timer is left behind to wake a loop that has moved on.
void next_turn(int ms) {
  if (running.timeout != 0) {
    emscripten_clear_timeout(running.timeout);
  }
  running.timeout = emscripten_set_timeout(turn, ms, nullptr);
  running.woken = ms == 0;
}

void stop(const char* why) {
  std::cerr << "quarnix: " << why << "; reload the page to play again\n";
  running.stopped = true;
}

// One of the desktop loop's steps, then the sleep until the next deadline in whole
// milliseconds from now, rounded up as the desktop's wait is.
void turn(void* /*unused*/) {
  running.timeout = 0;
  running.woken = false;
  running.in_turn = true;
  try {
    if (!running.window->step()) {
      running.stopped = true; // closed: no more turns
      return;
    }
  } catch (const std::exception& e) {
    stop(e.what());
    return;
  }
  running.in_turn = false;
  if (running.hidden) {
    return;
  }
  int timeout = wait_timeout_ms(running.window->core().next_deadline(), running.clock->now());
  if (timeout < 0) { // no deadline at all: the heartbeat's
    timeout = static_cast<int>(Dispatcher::heartbeat.count());
  }
  next_turn(timeout);
}

// Input between turns wakes the loop now, as it ends the desktop's wait.
void wake() {
  if (running.window != nullptr && !running.in_turn && !running.woken && !running.stopped &&
      !running.hidden) {
    next_turn(0);
  }
}

int wake_for(void* /*unused*/, SDL_Event* /*event*/) {
  wake();
  return 1;
}

} // namespace

void run_in_browser(GameWindow& window, Clock& clock) {
  running.window = &window;
  running.clock = &clock;
  SDL_AddEventWatch(wake_for, nullptr);
  take_page_input(window, wake);
  running.hidden = quarnix_page_watch_visibility();
  // The first turn by setTimeout too, where the page is shown: requestAnimationFrame would
  // wait for the screen's next frame.
  if (!running.hidden) {
    next_turn(0);
  }
}

} // namespace quarnix::web

// From page_library.js whenever the page is hidden or shown. Hidden, the game stands still: no
// turn comes, where the browser would run a few a second or a minute, or none; shown, it goes
// on from where it was, the ticks it slept through merged into one as after a busy spell.
extern "C" EMSCRIPTEN_KEEPALIVE void quarnix_page_shown(int shown) {
  using quarnix::web::running;
  running.hidden = shown == 0;
  if (running.window == nullptr || running.stopped) {
    return;
  }
  if (running.hidden) {
    if (running.timeout != 0) {
      emscripten_clear_timeout(running.timeout);
      running.timeout = 0;
    }
    running.woken = false;
  } else {
    quarnix::web::next_turn(0);
  }
}
