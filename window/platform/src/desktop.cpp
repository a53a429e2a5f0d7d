// Choosing each desktop's own way where it has one, the portable SDL way elsewhere.
#include "quarnix/window/platform/desktop.hpp"

#include "quarnix/window/platform/sdl_event_wait.hpp"
#include "quarnix/window/platform/surface_presenter.hpp"

#if QUARNIX_DESKTOP_X11
#include "quarnix/window/platform/x11/connection_wait.hpp"
#include "quarnix/window/platform/x11/desktop_scale.hpp"
#include "quarnix/window/platform/x11/shm_presenter.hpp"
#include "quarnix/window/platform/x11/window_icons.hpp"
#include "quarnix/window/platform/x11/xlib_error_hooks.hpp"
#endif
#if QUARNIX_DESKTOP_WINDOWS
#include "quarnix/window/platform/windows/desktop_scale.hpp"
#include "quarnix/window/platform/windows/window_icons.hpp"
#endif

namespace quarnix {
namespace {

#if QUARNIX_DESKTOP_X11
struct X11Hooks final : DesktopHooks {
  x11::XlibErrorHooks hooks;
};
#endif

} // namespace

std::unique_ptr<Presenter> make_presenter(SDL_Window* window, int scale) {
#if QUARNIX_DESKTOP_X11
  if (auto shm = x11::ShmPresenter::open(window, scale)) {
    return shm;
  }
#endif
  return std::make_unique<SurfacePresenter>(window, scale);
}

int desktop_scale(SDL_Window* window, int buffer_scale) {
#if QUARNIX_DESKTOP_X11
  if (const auto s = x11::desktop_scale(window)) {
    return *s;
  }
#endif
#if QUARNIX_DESKTOP_WINDOWS
  if (const auto s = windows::desktop_scale(window)) {
    return *s;
  }
#endif
  (void)window;
  return buffer_scale;
}

std::unique_ptr<EventWait> make_event_wait(SDL_Window* window) {
#if QUARNIX_DESKTOP_X11
  if (auto wait = x11::ConnectionWait::open(window)) {
    return wait;
  }
#endif
  (void)window;
  return std::make_unique<SdlEventWait>();
}

std::unique_ptr<DesktopHooks> hook_desktop(std::string_view driver) {
#if QUARNIX_DESKTOP_X11
  if (driver == "x11") {
    return std::make_unique<X11Hooks>();
  }
#endif
  (void)driver;
  return nullptr;
}

void add_desktop_icons(SDL_Window* window) {
#if QUARNIX_DESKTOP_X11
  x11::set_window_icons(window);
#endif
#if QUARNIX_DESKTOP_WINDOWS
  windows::set_window_icons(window);
#endif
  (void)window;
}

} // namespace quarnix
