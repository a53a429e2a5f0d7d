// Queued draws before the generator's own; the generator does not advance while the queue lasts.
#include "quarnix/rules/queued_random.hpp"

namespace quarnix {

double QueuedRandom::draw() {
  ++draws_;
  if (!queue_.empty()) {
    const double value = queue_.front();
    queue_.pop_front();
    return value;
  }
  return fallback_.draw();
}

} // namespace quarnix
