// Where a pointer steers the ship on the player's behalf, as a finger that steers like a
// touchpad does: the core's one answer, from the designed window and pointermove's clamp.
#pragma once

#include "quarnix/rules/record.hpp"

namespace quarnix {

struct SteeringSpan {
  // The middle row of the bare window between the playfield's frame and the credits: a pointer
  // move there reaches pointermove at every x, whatever the game shows.
  int row = 0;
  // The ship's left edge, in pixels, as far as pointermove's clamp lets it go each way: a
  // pointer beyond them moves it no further.
  int leftmost = 0;
  int rightmost = 0;
};

SteeringSpan steering_span();

// What a finger landing at (x, y), in the inner area's pixels, finds there now: a shown push
// button, and the ship, whose left edge (in pixels) steering starts from.
struct Landing {
  bool on_button = false;
  double ship = 0;
};

Landing landing_at(const Record& record, double x, double y);

} // namespace quarnix
