// The one place that picks, for the desktop the window is on, the cheapest way it has of
// presenting and of waiting, and whatever else only that desktop needs; the portable SDL way
// wherever a desktop has nothing faster.
#pragma once

#include <SDL_video.h>

#include <memory>
#include <string_view>

#include "quarnix/window/platform/event_wait.hpp"
#include "quarnix/window/platform/presenter.hpp"

namespace quarnix {

// X11: a shared-memory image of its own where the X server can share memory with the process;
// elsewhere the window's SDL surface. The window must outlive the presenter.
std::unique_ptr<Presenter> make_presenter(SDL_Window* window, int scale);

// The whole scale the window's desktop asks for, in device pixels per designed pixel, as it
// stands now. X11: its Xft.dpi, else GDK_SCALE (one round trip); Windows: the DPI of the
// monitor the window is on; elsewhere buffer_scale, the device pixels SDL gives each of the
// window's units (a Wayland output's scale).
int desktop_scale(SDL_Window* window, int buffer_scale);

// X11: a sleep on the display's connection; elsewhere SDL's wait. The window must outlive it.
std::unique_ptr<EventWait> make_event_wait(SDL_Window* window);

// Whatever must stay in place while SDL's video driver of that name runs (X11: the hooks that
// turn a lost display or a destroyed window into one line and status 1); empty where nothing.
struct DesktopHooks {
  virtual ~DesktopHooks() = default;
};
std::unique_ptr<DesktopHooks> hook_desktop(std::string_view driver);

// The window icons that SDL's one icon leaves out (X11, Windows: the small one as drawn).
void add_desktop_icons(SDL_Window* window);

} // namespace quarnix
