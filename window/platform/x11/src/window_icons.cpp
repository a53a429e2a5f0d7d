// The window icon's two sizes as the X11 window manager's _NET_WM_ICON property.
#include "quarnix/window/platform/x11/window_icons.hpp"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <vector>

#include "quarnix/images/images.hpp"

namespace quarnix::x11 {
namespace {

// _NET_WM_ICON lists each image as width, height, then its ARGB pixels, every value in a long
// as Xlib's 32-bit properties are passed.
void add_icon(std::vector<unsigned long>& property, const Image& image) {
  property.push_back(static_cast<unsigned long>(image.width));
  property.push_back(static_cast<unsigned long>(image.height));
  for (std::uint32_t pixel : image.pixels) {
    property.push_back(pixel);
  }
}

} // namespace

void set_window_icons(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return; // elsewhere the desktop finds the icon through the desktop entry
  }
  std::vector<unsigned long> property;
  add_icon(property, windowicon(32));
  add_icon(property, windowicon(16));
  Display* display = info.info.x11.display;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(property.data()),
                  static_cast<int>(property.size()));
  XFlush(display);
}

} // namespace quarnix::x11
