// The X11 desktop's scale from its texts: Xft.dpi looked up through Xlib's resource manager in
// the resources read from the server, and GDK_SCALE.
#include "quarnix/window/platform/x11/desktop_scale.hpp"

#include <SDL_stdinc.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <charconv>

#include "quarnix/window/platform/desktop_scale.hpp"

namespace quarnix::x11 {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<int> scale_for_dpi_text(std::string_view dpi) {
  const std::string_view text = trimmed(dpi);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return scale_for_dpi(value);
}

std::optional<int> whole_scale(std::string_view text) {
  const std::string_view digits = trimmed(text);
  long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 1) {
    return std::nullopt;
  }
  return static_cast<int>(std::min<long>(value, max_scale));
}

int desktop_scale(std::optional<std::string_view> xft_dpi,
                  std::optional<std::string_view> gdk_scale) {
  if (xft_dpi) {
    if (const auto s = scale_for_dpi_text(*xft_dpi)) {
      return *s;
    }
  }
  if (gdk_scale) {
    if (const auto s = whole_scale(*gdk_scale)) {
      return *s;
    }
  }
  return 1;
}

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
  return desktop_scale(dpi ? std::optional<std::string_view>(*dpi) : std::nullopt,
                       gdk != nullptr ? std::optional<std::string_view>(gdk) : std::nullopt);
}

} // namespace quarnix::x11
