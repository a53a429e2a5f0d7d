// The window's life: creation in the order the game expects, then the loop of passes.
#include "quarnix/window/platform/game_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>

#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/platform/desktop.hpp"
#include "quarnix/window/platform/desktop_scale.hpp"
#include "quarnix/window/platform/sdl_input.hpp"
#include "quarnix/window/platform/window_error.hpp"
#include "quarnix/window/platform/window_icon.hpp"
#include "quarnix/window/platform/window_placement.hpp"

namespace quarnix {

GameWindow::GameWindow(Game& game, Clock& clock, Fonts& fonts, const Desktop& desktop,
                       const WindowSetup& setup)
    : game_(game), clock_(clock), desktop_(desktop), asked_scale_(setup.scale),
      desktop_scale_(setup.desktop_scale), before_step_(setup.before_step), video_(desktop),
      canvas_(fonts), pointer_(sdl_show_pointer) {
  const std::string caption(window_caption);
  // High-DPI: on a scaled Wayland output SDL then gives the window a buffer of the output's
  // device pixels, in place of the compositor stretching a buffer of the window's units
  // smoothly. SDL 2.26 enlarges the window surface into it by the output's whole scale; SDL 2.32
  // makes the surface of that buffer's size, and the presenter enlarges into it.
  window_.reset(SDL_CreateWindow(
      caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, inner_width_pixels,
      inner_height_pixels, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    throw WindowError(std::string("cannot open a window: ") + SDL_GetError() +
                      "; check that the display accepts new windows");
  }
  // A window without its icon is still the game.
  if (set_window_icon(window_.get())) {
    desktop_.add_icons(window_.get());
  }

  game_.loadgame();
  if (setup.after_load) {
    setup.after_load(game_);
  }
  // A record that starts in play has asked for the pointer to be hidden already.
  if (game_.record.pointerhidden) {
    pointer_.showcursor(false);
  }

  const int units = wanted_units();
  if (units > 1) {
    SDL_SetWindowSize(window_.get(), inner_width_pixels * units, inner_height_pixels * units);
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_ShowWindow(window_.get()); // returns once the window is on the screen
  presenter_ = make_presenter(desktop_, window_.get(), units);
  waiter_ = make_event_wait(desktop_, window_.get());
  core_.emplace(game_, clock_);
  core_->on_pointerhidden = [this](bool hidden) { pointer_.showcursor(!hidden); };
  if (setup.after_handler) {
    core_->after_each_handler = [this, after = setup.after_handler] { after(*this); };
  }
  core_->observe(setup.observer);
  core_->play(setup.playback);
  presenter_->show(canvas_, game_.record, look(), true);
  ++presents_;
  place_until_ = SDL_GetTicks64() + placing_time;
}

GameWindow::~GameWindow() = default;

ButtonLook GameWindow::look() const {
  if (core_->playing()) {
    return {};
  }
  return ButtonLook{core_->router().sunken(), core_->router().focus()};
}

int GameWindow::wanted_units() const {
  int w = 0, h = 0, device_w = 0, device_h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  SDL_GetWindowSizeInPixels(window_.get(), &device_w, &device_h);
  // A fractional output scale rounds down; SDL then stretches the rest itself.
  const int buffer_scale = w > 0 ? std::max(device_w / w, 1) : 1;
  const int wanted = asked_scale_ > 0 ? asked_scale_
                     : desktop_scale_ ? desktop_scale_()
                                      : desktop_scale(desktop_, window_.get(), buffer_scale);
  return unit_scale(std::clamp(wanted, 1, max_scale), buffer_scale);
}

void GameWindow::follow_scale() {
  const int units = wanted_units();
  if (units == presenter_->scale() && presenter_->fits()) {
    return;
  }
  SDL_SetWindowSize(window_.get(), inner_width_pixels * units, inner_height_pixels * units);
  // The new presenter's frame is new memory: the canvas draws all of it.
  presenter_ = make_presenter(desktop_, window_.get(), units);
  canvas_.invalidate();
  repaint_ = true;
}

void GameWindow::run() {
  while (step()) {
  }
}

void GameWindow::take(const SDL_Event& event) {
  switch (event.type) {
  case SDL_QUIT:
    closed_ = true;
    return;
  case SDL_WINDOWEVENT:
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    // A new size gets a new surface, and it or another display may come with another scale
    // (on Wayland a new buffer scale is reported as a new size). The scale is followed at
    // once, so that the events after this one are taken at the new scale.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      follow_scale();
      repaint_ = true;
      pending_.push_back(PictureRefit{});
      break;
    // The fingers' ends may never come to a window that cannot be touched now.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      pending_.push_back(FingersDown{});
      break;
    // An uncovered window has lost what was shown. On Wayland the window's first configure,
    // which SDL reports as a move, can come after the first frames and drop them, so a moved
    // window is drawn afresh too.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MOVED:
      repaint_ = true;
      break;
    default:
      break;
    }
    return;
  default: {
    WindowUnits units; // only a finger, given in fractions of the window, needs its size
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
        event.type == SDL_FINGERUP) {
      SDL_GetWindowSize(window_.get(), &units.width, &units.height);
    }
    if (auto input = translate(event, presenter_->scale(), units)) {
      pending_.push_back(std::move(*input));
    }
  }
  }
}

void GameWindow::take_input(const InputEvent& event) {
  take_events([this](const SDL_Event& queued) { take(queued); });
  pending_.push_back(event);
}

bool GameWindow::step() {
  if (closed_) {
    return false;
  }
  if (before_step_) {
    before_step_(*this);
  }
  waiter_->wait(core_->next_deadline(), clock_, [this](const SDL_Event& event) { take(event); });
  if (closed_) {
    return false;
  }
  if (place_until_ != 0 && (centre_frame(window_.get()) || SDL_GetTicks64() > place_until_)) {
    place_until_ = 0;
  }
  pass(pending_);
  pending_.clear();
  return true;
}

bool GameWindow::pass(std::span<const InputEvent> events) {
  const bool changed = core_->pass(events);
  if (!changed && !repaint_) {
    return false;
  }
  const bool whole = std::exchange(repaint_, false);
  if (!presenter_->show(canvas_, game_.record, look(), whole)) {
    return false;
  }
  ++presents_;
  return true;
}

} // namespace quarnix
