// The mouse pointer's show/hide counter: every request to hide it must be matched by one to
// show it again before it is drawn, as on the classic desktop.
#pragma once

#include <functional>

namespace quarnix {

class PointerCounter {
public:
  // apply(shown) runs whenever the pointer starts or stops being drawn.
  explicit PointerCounter(std::function<void(bool shown)> apply);

  // A show request adds one to the count, a hide request takes one away; the pointer is drawn
  // while the count is 0 or more. Returns the new count.
  int showcursor(bool show);

  int count() const { return count_; }
  bool shown() const { return count_ >= 0; }

private:
  std::function<void(bool)> apply_;
  int count_ = 0;
};

// Shows or hides SDL's pointer over the game's window.
void sdl_show_pointer(bool shown);

} // namespace quarnix
