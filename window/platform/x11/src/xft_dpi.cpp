// Looking Xft.dpi up through Xlib's resource manager, in the resources read from the server.
#include "quarnix/window/platform/x11/xft_dpi.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace quarnix::x11 {

std::optional<std::string> xftdpi(std::string_view resources) {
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

std::optional<std::string> displayresources(Display* display) {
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

} // namespace quarnix::x11
