// One line a desktop: the object of the desktop whose folder this system builds.
#include "quarnix/window/platform/desktops/this_desktop.hpp"

#if QUARNIX_DESKTOP_X11
#include "quarnix/window/platform/x11/x11_desktop.hpp"
#elif QUARNIX_DESKTOP_WINDOWS
#include "quarnix/window/platform/windows/windows_desktop.hpp"
#elif QUARNIX_DESKTOP_WEB
#include "quarnix/window/platform/web/web_desktop.hpp"
#endif

namespace quarnix {

const Desktop& this_desktop() {
#if QUARNIX_DESKTOP_X11
  static const x11::X11Desktop desktop;
#elif QUARNIX_DESKTOP_WINDOWS
  static const windows::WindowsDesktop desktop;
#elif QUARNIX_DESKTOP_WEB
  static const web::WebDesktop desktop;
#else
  static const Desktop desktop;
#endif
  return desktop;
}

} // namespace quarnix
