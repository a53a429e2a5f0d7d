// The monitor's DPI as SDL reads it from Windows for the window's display.
#include "quarnix/window/platform/windows/desktop_scale.hpp"

#include "quarnix/window/platform/desktop_scale.hpp"

namespace quarnix::windows {

std::optional<int> desktop_scale(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0) {
    return std::nullopt;
  }
  // The horizontal DPI is the monitor's effective one (GetDpiForMonitor, or before Windows 8.1
  // the system's LOGPIXELSX). The diagonal one may be the physical screen's instead, and SDL
  // reports a failure when only that one is unknown, so the horizontal one counts by itself.
  float horizontal = 0;
  SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr);
  return scale_for_dpi(horizontal);
}

} // namespace quarnix::windows
