// One thread, one handler at a time: input through the router, then the due timer ticks.
#include "quarnix/window/core/dispatcher.hpp"

#include <algorithm>

namespace quarnix {

Dispatcher::Dispatcher(Game& game, Clock& clock)
    : game_(game), clock_(clock), router_(game), pacer_(game.record, clock.now()),
      pointerhidden_(game.record.pointerhidden), last_pass_(clock.now()) {}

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
  const Routed routed = router_.handle(event);
  if (routed.handler != HandlerCall::none) {
    pacer_.sync(game_.record, clock_.now());
    pointer_follows();
    if (after_each_handler) {
      after_each_handler();
    }
  }
  return routed;
}

bool Dispatcher::serve() {
  const Record before = game_.record;
  settled_ = false;
  pacer_.serve(game_, clock_, last_served_, [this] { after_handler(); });
  return settled_ || !(before == game_.record);
}

bool Dispatcher::pass(std::span<const InputEvent> events) {
  // The record is as the last pass left it, so this is the deadline the loop slept towards.
  // The quiet ticks before it and before now were left for this pass and come before its
  // input, as in a loop woken for each; ticks after the deadline are late and merge as ever.
  const std::chrono::nanoseconds slept = std::min(next_deadline(), clock_.now());
  settled_ = false;
  last_caught_up_ = pacer_.catch_up(game_, clock_, slept, [this] { after_handler(); });
  bool changed = settled_; // the ticks themselves changed nothing drawn
  for (const InputEvent& event : events) {
    changed = input(event).changed || changed;
  }
  changed = serve() || changed;
  last_pass_ = clock_.now();
  return changed;
}

} // namespace quarnix
