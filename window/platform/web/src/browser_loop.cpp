// The loop's turns on the browser's timers: one timeout to the next deadline, brought forward
// by SDL's events and the page's touches.
#include "quarnix/window/platform/web/browser_loop.hpp"

#include <SDL_events.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <exception>
#include <iostream>

#include "page_screen.hpp"
#include "quarnix/window/platform/wait_timeout.hpp"
#include "quarnix/window/platform/web/finger_roles.hpp"

extern "C" void quarnix_page_listen_touches(); // page_library.js

namespace quarnix::web {
namespace {

struct Running {
  GameWindow* window = nullptr;
  Clock* clock = nullptr;
  bool in_turn = false; // input arriving now is taken by this turn's pass
  long timeout = 0;     // the pending turn's timeout; 0 when none is pending
  bool woken = false;   // the pending turn comes at once
  bool stopped = false;
  FingerRoles fingers;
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
  int timeout = wait_timeout_ms(running.window->core().next_deadline(), running.clock->now());
  if (timeout < 0) { // no deadline at all: the heartbeat's
    timeout = static_cast<int>(Dispatcher::heartbeat.count());
  }
  next_turn(timeout);
}

// Input between turns wakes the loop now, as it ends the desktop's wait.
void wake() {
  if (running.window != nullptr && !running.in_turn && !running.woken && !running.stopped) {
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
  quarnix_page_listen_touches();
  // The first turn by setTimeout too: requestAnimationFrame never comes while the page is in a
  // hidden tab, where the game would then not start at all.
  next_turn(0);
}

} // namespace quarnix::web

// From page_library.js, for every touch on the page: kind 0 down, 1 move, 2 up, 3 cancelled; the
// place in CSS pixels of the viewport, the time in milliseconds.
extern "C" EMSCRIPTEN_KEEPALIVE void quarnix_page_touch(int kind, int id, double x, double y,
                                                        double time_ms) {
  using namespace quarnix;
  using web::running;
  if (running.window == nullptr || running.stopped) {
    return;
  }
  const web::PicturePoint at = web::page_to_picture(x, y);
  const web::Touch touch{id, at.x, at.y, time_ms};
  web::FingerRoles& fingers = running.fingers;
  fingers.css_per_pixel(web::css_per_pixel());
  std::vector<InputEvent> input;
  switch (kind) {
  case 0:
    input = fingers.down(running.window->game().record, touch);
    break;
  case 1:
    input = fingers.move(touch);
    break;
  case 2:
    input = fingers.up(touch);
    break;
  default:
    input = fingers.cancel(id);
    break;
  }
  for (const InputEvent& event : input) {
    running.window->take_input(event);
  }
  if (!input.empty()) {
    web::wake();
  }
}
