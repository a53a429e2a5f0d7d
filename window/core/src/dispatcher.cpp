// One thread, one handler at a time: input through the router, then the due timer ticks.
#include "quarnix/window/core/dispatcher.hpp"

#include <algorithm>

#include "quarnix/window/core/steering.hpp"

namespace quarnix {

Dispatcher::Dispatcher(Game& game, Clock& clock)
    : game_(game), clock_(clock), router_(game), pacer_(game.record, clock.now()),
      pointerhidden_(game.record.pointerhidden), start_(clock.now()), last_pass_(start_) {}

void Dispatcher::observe(PassObserver* observer) {
  observer_ = observer;
  if (observer_) {
    observer_->timers_started(start_);
  }
}

bool Dispatcher::quiet(TimerId t) const {
  switch (t) {
  case TimerId::Tmr1:
    return true; // one random draw, discarded
  case TimerId::Tmr5:
    return game_.maintick_idle();
  default:
    return false;
  }
}

std::chrono::nanoseconds Dispatcher::next_deadline() const {
  std::chrono::nanoseconds earliest = last_pass_ + heartbeat;
  if (playback_) {
    const auto due = playback_->next_pass();
    return due ? std::min(earliest, start_ + *due) : earliest;
  }
  for (TimerId t : timers) {
    if (const auto tick = pacer_.next_tick(t); tick && !quiet(t)) {
      earliest = std::min(earliest, *tick);
    }
  }
  return earliest;
}

void Dispatcher::after_handler() {
  settled_ = router_.settle() || settled_;
  pointer_follows();
  if (after_each_handler) {
    after_each_handler();
  }
}

void Dispatcher::pointer_follows() {
  if (game_.record.pointerhidden == pointerhidden_) {
    return;
  }
  pointerhidden_ = game_.record.pointerhidden;
  if (on_pointerhidden) {
    on_pointerhidden(pointerhidden_);
  }
}

Routed Dispatcher::input(const InputEvent& event) {
  if (const auto* finger = std::get_if<FingerEvent>(&event)) {
    return route_all(touched(*finger));
  }
  if (const auto* down = std::get_if<FingersDown>(&event)) {
    return route_all(fingers_.keep(*down));
  }
  if (std::holds_alternative<PictureRefit>(event)) {
    fingers_.refit();
    return {};
  }
  return route(event);
}

std::vector<InputEvent> Dispatcher::touched(const FingerEvent& finger) {
  switch (finger.change) {
  case FingerChange::down:
    return fingers_.down(finger, landing_at(game_.record, finger.x, finger.y));
  case FingerChange::moved:
    return fingers_.move(finger);
  case FingerChange::up:
    return fingers_.up(finger);
  case FingerChange::cancelled:
    break;
  }
  return fingers_.cancel(finger.finger);
}

Routed Dispatcher::route_all(const std::vector<InputEvent>& events) {
  Routed all;
  for (const InputEvent& event : events) {
    const Routed one = route(event);
    all.handler = one.handler != HandlerCall::none ? one.handler : all.handler;
    all.changed = all.changed || one.changed;
  }
  return all;
}

Routed Dispatcher::route(const InputEvent& event) {
  const Routed routed = router_.handle(event);
  if (routed.handler != HandlerCall::none) {
    pacer_.sync(game_.record, clock_.now());
    pointer_follows();
    if (after_each_handler) {
      after_each_handler();
    }
    if (observer_) {
      observer_->input_handled(routed.handler, routed.x);
    }
  }
  return routed;
}

bool Dispatcher::serve() {
  const Record before = game_.record;
  settled_ = false;
  pacer_.serve(game_, clock_, last_served_, [this](TimerId t, std::int64_t grid) {
    after_handler();
    if (observer_) {
      observer_->tick_handled(t, grid);
    }
  });
  return settled_ || !(before == game_.record);
}

bool Dispatcher::play_pass() {
  const Record before = game_.record;
  settled_ = false;
  // A pass that falls due while the last one is still drawn runs before the next frame, so
  // that a slow machine (or a replay made faster) keeps to the recording's time.
  for (auto due = playback_->next_pass(); due && start_ + *due <= clock_.now();
       due = playback_->next_pass()) {
    playback_->run_pass(game_, [this] { after_handler(); });
  }
  last_pass_ = clock_.now();
  return settled_ || !(before == game_.record);
}

bool Dispatcher::pass(std::span<const InputEvent> events) {
  if (playback_) {
    return play_pass();
  }
  if (observer_) {
    observer_->pass_begins(clock_.now());
  }
  // The record is as the last pass left it, so this is the deadline the loop slept towards.
  // The quiet ticks before it and before now were left for this pass and come before its
  // input, as in a loop woken for each; ticks after the deadline are late and merge as ever.
  const std::chrono::nanoseconds slept = std::min(next_deadline(), clock_.now());
  settled_ = false;
  last_caught_up_ = pacer_.catch_up(game_, clock_, slept, [this](TimerId t, std::int64_t grid) {
    after_handler();
    if (observer_) {
      observer_->tick_handled(t, grid);
    }
  });
  bool changed = settled_; // the ticks themselves changed nothing drawn
  for (const InputEvent& event : events) {
    changed = input(event).changed || changed;
  }
  changed = serve() || changed;
  last_pass_ = clock_.now();
  return changed;
}

} // namespace quarnix
