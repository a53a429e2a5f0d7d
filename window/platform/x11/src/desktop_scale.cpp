// Looking Xft.dpi up through Xlib's resource manager, in the resources read from the server.
#include "quarnix/window/platform/x11/desktop_scale.hpp"

#include <SDL_stdinc.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include "quarnix/window/platform/desktop_scale.hpp"

namespace quarnix::x11 {

std::optional<std::string> xft_dpi(std::string_view resources) {
  XrmInitialize();
  const std::string text(resources);
  XrmDatabase database = XrmGetStringDatabase(text.c_str());
  if (database == nullptr) {
    return std::nullopt;
  }
  char* type = nullptr;
  XrmValue value{0, nullptr};
  std::optional<std::string> dpi;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) == True &&
      value.addr != nullptr) {
    // The size counts the terminating zero.
    dpi.emplace(value.addr, value.size > 0 ? value.size - 1 : 0);
  }
  XrmDestroyDatabase(database);
  return dpi;
}

std::optional<std::string> display_resources(Display* display) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> text;
  // A length in 32-bit units: far more than any resource list.
  if (XGetWindowProperty(display, RootWindow(display, 0), XA_RESOURCE_MANAGER, 0, 1 << 24, False,
                         XA_STRING, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 8) {
    text.emplace(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return text;
}

std::optional<int> desktop_scale(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  // Read afresh rather than from the copy Xlib took when SDL connected, so that a scale set
  // since counts when the window is next asked to follow the desktop.
  const auto resources = display_resources(info.info.x11.display);
  const auto dpi = resources ? xft_dpi(*resources) : std::nullopt;
  const char* gdk = SDL_getenv("GDK_SCALE");
  return x11_desktop_scale(dpi ? std::optional<std::string_view>(*dpi) : std::nullopt,
                           gdk != nullptr ? std::optional<std::string_view>(gdk) : std::nullopt);
}

} // namespace quarnix::x11
