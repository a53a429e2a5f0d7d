// The pointer's show/hide counter, and SDL's way of hiding the pointer over the window.
#include "quarnix/window/platform/pointer_counter.hpp"

#include <SDL_events.h>
#include <SDL_mouse.h>

#include <utility>

namespace quarnix {

PointerCounter::PointerCounter(std::function<void(bool shown)> apply) : apply_(std::move(apply)) {}

int PointerCounter::showcursor(bool show) {
  const bool before = shown();
  count_ += show ? 1 : -1;
  if (shown() != before && apply_) {
    apply_(shown());
  }
  return count_;
}

void sdl_show_pointer(bool shown) {
  // On X11 this sets an empty pointer on the game's window only; over other windows and the
  // desktop the pointer stays as it is.
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace quarnix
