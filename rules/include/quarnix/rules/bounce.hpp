// Enemy headings and the ordered bounce table.
#pragma once

#include <cstdint>

namespace quarnix {

struct Step {
  float across;
  float down;
};

// The step of a direction code; codes outside 1 to 12 do not move.
Step stepof(std::int16_t code);

// The code after the 36 rules have been tried in order on an enemy at (left, top):
// the straight reading of the table, kept as the reference for the fast form.
std::int16_t bouncescan(std::int16_t code, float left, float top);

// The same result as bouncescan, for any input, at the price of a few comparisons.
std::int16_t bounce(std::int16_t code, float left, float top);

} // namespace quarnix
