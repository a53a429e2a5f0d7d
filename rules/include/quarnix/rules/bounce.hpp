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

struct Scan {
  std::int16_t code; // the code after the scan
  int fired;         // how many rules fired on the way
};

// The 36 rules tried in order on an enemy at (left, top), each seeing the code that an earlier
// one set: the straight reading of the table, kept as the reference for the fast form.
Scan bouncescan(std::int16_t code, float left, float top);

// The same result as bouncescan, for any input, at the price of a few comparisons.
std::int16_t bounce(std::int16_t code, float left, float top);

} // namespace quarnix
