// Enemy headings and the ordered bounce table.
#pragma once

#include <cstdint>

#include "quarnix/rules/constants.hpp"

namespace quarnix {

struct Step {
  float across;
  float down;
};

namespace detail {
inline constexpr Step steps[13] = {
    {0, 0},      {120, -240}, {240, -240}, {240, -120},  {240, 120},   {240, 240},  {120, 240},
    {-120, 240}, {-240, 240}, {-240, 120}, {-240, -120}, {-240, -240}, {-120, -240}};
std::int16_t bounce_on_wall(std::int16_t code, float left, float top);
} // namespace detail

// The step of a direction code; codes outside 1 to 12 do not move.
inline Step step_of(std::int16_t code) {
  const auto index = static_cast<std::uint16_t>(code);
  return detail::steps[index <= 12 ? index : 0];
}

struct Scan {
  std::int16_t code; // the code after the scan
  int fired;         // how many rules fired on the way
};

// The 36 rules tried in order on an enemy at (left, top), each seeing the code that an earlier
// one set: the straight reading of the table, kept as the reference for the fast form.
Scan bounce_scan(std::int16_t code, float left, float top);

// The same result as bounce_scan, for any input, at the price of a few comparisons.
inline std::int16_t bounce(std::int16_t code, float left, float top) {
  // Every rule needs the enemy on a wall value, so an enemy strictly inside meets none.
  if (top > frametop && top < maxtop && left > frameleft && left < maxleft) {
    return code;
  }
  return detail::bounce_on_wall(code, left, top);
}

} // namespace quarnix
