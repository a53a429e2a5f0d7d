// The Windows desktop's ways.
#include "quarnix/window/platform/windows/windows_desktop.hpp"

#include <SDL_hints.h>

#include "quarnix/window/platform/windows/desktop_scale.hpp"
#include "quarnix/window/platform/windows/window_icons.hpp"

namespace quarnix::windows {

void WindowsDesktop::prepare_video() const {
  // Aware of each monitor's DPI, as the manifest already declares (this holds where Windows
  // was not given the manifest), and without SDL's own DPI scaling, so that the window's sizes
  // stay device pixels, as on X11: the game draws itself at the monitor's whole scale.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHintWithPriority(SDL_HINT_WINDOWS_DPI_SCALING, "0", SDL_HINT_OVERRIDE);
}

std::optional<int> WindowsDesktop::scale(SDL_Window* window) const { return desktop_scale(window); }

void WindowsDesktop::add_icons(SDL_Window* window) const { set_window_icons(window); }

} // namespace quarnix::windows
