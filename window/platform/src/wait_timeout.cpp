// The sleep before the next tick, rounded up to SDL's whole milliseconds.
#include "quarnix/window/platform/wait_timeout.hpp"

#include <limits>

namespace quarnix {

int wait_timeout_ms(std::chrono::nanoseconds deadline, std::chrono::nanoseconds now) {
  using std::chrono::nanoseconds;
  if (deadline == nanoseconds::max()) {
    return -1;
  }
  if (deadline <= now) {
    return 0;
  }
  constexpr std::int64_t perms = 1'000'000;
  const std::int64_t left = (deadline - now).count();
  const std::int64_t ms = left / perms + (left % perms != 0 ? 1 : 0);
  return ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                              : static_cast<int>(ms);
}

} // namespace quarnix
