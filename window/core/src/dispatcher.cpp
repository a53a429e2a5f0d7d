// One thread, one handler at a time: input through the router, then the due timer ticks.
#include "quarnix/window/core/dispatcher.hpp"

#include <algorithm>

namespace quarnix {

Dispatcher::Dispatcher(Game& game, Clock& clock)
    : game_(game), clock_(clock), router_(game), pacer_(game.record, clock.now()),
      pointerhidden_(game.record.pointerhidden), lastpass_(clock.now()) {}

bool Dispatcher::quiet(TimerId t) const {
  switch (t) {
  case TimerId::Tmr1:
    return true; // one random draw, discarded
  case TimerId::Tmr5:
    return game_.maintickidle();
  default:
    return false;
  }
}

std::chrono::nanoseconds Dispatcher::nextdeadline() const {
  std::chrono::nanoseconds earliest = lastpass_ + heartbeat;
  for (TimerId t : timers) {
    if (const auto tick = pacer_.nexttick(t); tick && !quiet(t)) {
      earliest = std::min(earliest, *tick);
    }
  }
  return earliest;
}

void Dispatcher::afterhandler() {
  settled_ = router_.settle() || settled_;
  pointerfollows();
}

void Dispatcher::pointerfollows() {
  if (game_.record.pointerhidden == pointerhidden_) {
    return;
  }
  pointerhidden_ = game_.record.pointerhidden;
  if (onpointerhidden) {
    onpointerhidden(pointerhidden_);
  }
}

Routed Dispatcher::input(const InputEvent& event) {
  const Routed routed = router_.handle(event);
  if (routed.handler != HandlerCall::none) {
    pacer_.sync(game_.record, clock_.now());
    pointerfollows();
  }
  return routed;
}

bool Dispatcher::serve() {
  const Record before = game_.record;
  settled_ = false;
  pacer_.serve(game_, clock_, lastserved_, [this] { afterhandler(); });
  return settled_ || !(before == game_.record);
}

bool Dispatcher::pass(std::span<const InputEvent> events) {
  // The record is as the last pass left it, so this is the deadline the loop slept towards.
  // The quiet ticks before it and before now were left for this pass and come before its
  // input, as in a loop woken for each; ticks after the deadline are late and merge as ever.
  const std::chrono::nanoseconds slept = std::min(nextdeadline(), clock_.now());
  settled_ = false;
  lastcaughtup_ = pacer_.catchup(game_, clock_, slept, [this] { afterhandler(); });
  bool changed = settled_; // the ticks themselves changed nothing drawn
  for (const InputEvent& event : events) {
    changed = input(event).changed || changed;
  }
  changed = serve() || changed;
  lastpass_ = clock_.now();
  return changed;
}

} // namespace quarnix
