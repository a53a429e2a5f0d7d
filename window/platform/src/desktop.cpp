// The portable SDL way wherever the desktop has nothing of its own.
#include "quarnix/window/platform/desktop.hpp"

#include "quarnix/window/platform/sdl_event_wait.hpp"
#include "quarnix/window/platform/surface_presenter.hpp"

namespace quarnix {

// Asks the desktop first and builds the SDL fallback only on a null answer, so the caller owns a
// presenter either way.
std::unique_ptr<Presenter> make_presenter(const Desktop& desktop, SDL_Window* window, int scale) {
  if (auto own = desktop.presenter(window, scale)) {
    return own;
  }
  return std::make_unique<SurfacePresenter>(window, scale);
}

int desktop_scale(const Desktop& desktop, SDL_Window* window, int buffer_scale) {
  // The desktop's answer replaces buffer_scale, never multiplies it: 2 against a buffer_scale of 3
  // gives 2, and no answer gives 3.
  return desktop.scale(window).value_or(buffer_scale);
}

std::unique_ptr<EventWait> make_event_wait(const Desktop& desktop, SDL_Window* window) {
  if (auto own = desktop.event_wait(window)) {
    return own;
  }
  // Takes no window, so only a desktop's own wait depends on the window's lifetime.
  return std::make_unique<SdlEventWait>();
}

} // namespace quarnix
