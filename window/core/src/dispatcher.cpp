// One thread, one handler at a time: input through the router, then the due timer ticks.
#include "quarnix/window/core/dispatcher.hpp"

namespace quarnix {

Dispatcher::Dispatcher(Game& game, Clock& clock)
    : game_(game), clock_(clock), router_(game), pacer_(game.record, clock.now()),
      pointerhidden_(game.record.pointerhidden) {}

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
  bool settled = false;
  lastserved_ = pacer_.serve(game_, clock_, [this, &settled] {
    settled = router_.settle() || settled;
    pointerfollows();
  });
  return settled || !(before == game_.record);
}

bool Dispatcher::pass(std::span<const InputEvent> events) {
  bool changed = false;
  for (const InputEvent& event : events) {
    changed = input(event).changed || changed;
  }
  return serve() || changed;
}

} // namespace quarnix
