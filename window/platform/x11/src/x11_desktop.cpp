// The X11 desktop's ways, each tried for the window as it stands.
#include "quarnix/window/platform/x11/x11_desktop.hpp"

#include <SDL_hints.h>
#include <SDL_stdinc.h>

#include "quarnix/window/platform/x11/connection_wait.hpp"
#include "quarnix/window/platform/x11/desktop_scale.hpp"
#include "quarnix/window/platform/x11/render_presenter.hpp"
#include "quarnix/window/platform/x11/shm_presenter.hpp"
#include "quarnix/window/platform/x11/window_icons.hpp"
#include "quarnix/window/platform/x11/xlib_error_hooks.hpp"

namespace quarnix::x11 {
namespace {

struct X11Hooks final : DesktopHooks {
  XlibErrorHooks hooks;
};

} // namespace

void X11Desktop::prepare_video() const {
  // Without a display SDL would otherwise fall back to an offscreen window nobody can see or
  // close. Wayland is only tried where a session could have one: its library prints a line of
  // its own when there is no runtime folder at all.
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER,
                SDL_getenv("XDG_RUNTIME_DIR") != nullptr ? "x11,wayland" : "x11");
  }
}

std::string_view X11Desktop::start_advice() const {
  return "start it on a desktop, or set DISPLAY to a running X server";
}

std::unique_ptr<DesktopHooks> X11Desktop::hook(std::string_view driver) const {
  if (driver == "x11") {
    return std::make_unique<X11Hooks>();
  }
  return nullptr;
}

std::unique_ptr<Presenter> X11Desktop::presenter(SDL_Window* window, int scale) const {
  if (scale > 1) {
    return RenderPresenter::open(window, scale);
  }
  return ShmPresenter::open(window);
}

std::optional<int> X11Desktop::scale(SDL_Window* window) const { return desktop_scale(window); }

std::unique_ptr<EventWait> X11Desktop::event_wait(SDL_Window* window) const {
  return ConnectionWait::open(window);
}

void X11Desktop::add_icons(SDL_Window* window) const { set_window_icons(window); }

} // namespace quarnix::x11
