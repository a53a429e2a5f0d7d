// The X11 desktop's own ways: a shared-memory presenter, the sleep on the display's connection,
// its scale, its icons and the hooks for a lost display. On a Linux desktop without X11 (Wayland)
// every answer is the portable one.
#pragma once

#include "quarnix/window/platform/desktop.hpp"

namespace quarnix::x11 {

class X11Desktop final : public Desktop {
public:
  // Only drivers that show a window on a desktop, X11's and Wayland's, unless one is asked for.
  void prepare_video() const override;
  std::string_view start_advice() const override;
  // For SDL's x11 driver: a lost display or a destroyed window ends the game with one line.
  std::unique_ptr<DesktopHooks> hook(std::string_view driver) const override;

  // Where the X server can share memory with the process.
  std::unique_ptr<Presenter> presenter(SDL_Window* window, int scale) const override;
  // Its Xft.dpi, else GDK_SCALE (one round trip).
  std::optional<int> scale(SDL_Window* window) const override;
  std::unique_ptr<EventWait> event_wait(SDL_Window* window) const override;
  void add_icons(SDL_Window* window) const override;
};

} // namespace quarnix::x11
