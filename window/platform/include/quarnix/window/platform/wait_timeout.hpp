// How long the loop may sleep before the next tick falls due, in SDL's whole milliseconds.
#pragma once

#include <chrono>

namespace quarnix {

// Rounded up, so the loop never wakes before the tick and then has to sleep again: 0 when the
// deadline has passed, -1 (wait for an event alone) when there is none.
int wait_timeout_ms(std::chrono::nanoseconds deadline, std::chrono::nanoseconds now);

} // namespace quarnix
