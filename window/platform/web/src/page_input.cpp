// The page's input events, from page_library.js, as the core's pointer and finger input.
#include "page_input.hpp"

#include <SDL_events.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "page_library.hpp"
#include "page_screen.hpp"
#include "quarnix/window/core/steering.hpp"

namespace quarnix::web {
namespace {

struct Input {
  GameWindow* window = nullptr;
  std::function<void()> wake;
};

Input input;

// A touch event's fingers as page_library.js writes them: id, x and y of each changed finger,
// then the id of each finger down. A browser tracks ten or so fingers; more are left out.
constexpr int most_fingers = 32;
std::array<double, 4 * most_fingers> touch_buffer{};

void take(const InputEvent& event) { input.window->take_input(event); }

int pixel(double v) { return static_cast<int>(std::floor(v)); }

MouseButton button_of(int dom_button) {
  switch (dom_button) {
  case 0:
    return MouseButton::primary;
  case 1:
    return MouseButton::middle;
  case 2:
    return MouseButton::secondary;
  default:
    return MouseButton::other;
  }
}

} // namespace

void take_page_input(GameWindow& window, std::function<void()> wake) {
  input = {&window, std::move(wake)};
  for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_FINGERDOWN,
                            SDL_FINGERUP, SDL_FINGERMOTION}) {
    SDL_EventState(type, SDL_IGNORE);
  }
  quarnix_page_listen_input();
}

} // namespace quarnix::web

using quarnix::web::input;

// The mouse over the canvas (kind 0 moved, 1 pressed, 2 released anywhere on the page) with
// the DOM's button number, at a point of the viewport in CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void quarnix_page_mouse(int kind, int button, double x, double y) {
  using namespace quarnix;
  if (input.window == nullptr) {
    return;
  }
  const web::PicturePoint at = web::page_to_picture(x, y);
  const int px = web::pixel(at.x), py = web::pixel(at.y);
  switch (kind) {
  case 0:
    web::take(PointerMoved{px, py});
    break;
  case 1:
    web::take(MousePressed{web::button_of(button), px, py});
    break;
  default:
    web::take(MouseReleased{web::button_of(button), px, py});
    break;
  }
  input.wake();
}

extern "C" EMSCRIPTEN_KEEPALIVE double* quarnix_page_touch_buffer() {
  return quarnix::web::touch_buffer.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_page_touch_capacity() {
  return quarnix::web::most_fingers;
}

// A touch event (kind 0 start, 1 move, 2 end, 3 cancel) at time_ms, its changed fingers and the
// fingers down in the touch buffer. Every finger held that neither lists is gone.
extern "C" EMSCRIPTEN_KEEPALIVE void quarnix_page_touch(int kind, double time_ms, int changed,
                                                        int down) {
  using namespace quarnix;
  if (input.window == nullptr) {
    return;
  }
  changed = std::clamp(changed, 0, web::most_fingers);
  down = std::clamp(down, 0, web::most_fingers);
  const double* at = web::touch_buffer.data();
  FingersDown listed;
  for (int i = 0; i < changed; ++i) {
    listed.fingers.push_back(static_cast<std::int64_t>(at[3 * i]));
  }
  for (int i = 0; i < down; ++i) {
    listed.fingers.push_back(static_cast<std::int64_t>(at[3 * changed + i]));
  }
  web::take(listed);
  constexpr FingerChange changes[] = {FingerChange::down, FingerChange::moved, FingerChange::up,
                                      FingerChange::cancelled};
  const FingerChange change = changes[std::clamp(kind, 0, 3)];
  const double css = web::css_per_pixel();
  for (int i = 0; i < changed; ++i) {
    const web::PicturePoint p = web::page_to_picture(at[3 * i + 1], at[3 * i + 2]);
    web::take(
        FingerEvent{change, listed.fingers[static_cast<std::size_t>(i)], p.x, p.y, time_ms, css});
  }
  input.wake();
}

// Every finger is gone at once: the page is going away (pagehide), its touches' ends with it.
extern "C" EMSCRIPTEN_KEEPALIVE void quarnix_page_fingers_gone() {
  if (input.window != nullptr) {
    quarnix::web::take(quarnix::FingersDown{});
  }
}

// Whenever the viewport or the ratio may have changed: the picture is placed again, and the
// fingers down measure their moves afresh from the input after it.
extern "C" EMSCRIPTEN_KEEPALIVE void quarnix_page_refit() {
  quarnix::web::fit_to_page();
  if (input.window != nullptr) {
    quarnix::web::take(quarnix::PictureRefit{});
  }
}

// The picture's row where a pointer steers the ship at every x, for a driver that steers it
// from outside, as Module._quarnix_steering_row().
extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_steering_row() { return quarnix::steering_span().row; }
