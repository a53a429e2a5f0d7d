// The window icon: SDL's one-image icon, completed on X11 with the small image beside it.
#include "quarnix/window/platform/window_icon.hpp"

#include <SDL_surface.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <vector>

#include "quarnix/images/images.hpp"

namespace quarnix {
namespace {

// _NET_WM_ICON lists each image as width, height, then its ARGB pixels, every value in a long
// as Xlib's 32-bit properties are passed.
void addicon(std::vector<unsigned long>& property, const Image& image) {
  property.push_back(static_cast<unsigned long>(image.width));
  property.push_back(static_cast<unsigned long>(image.height));
  for (std::uint32_t pixel : image.pixels) {
    property.push_back(pixel);
  }
}

void setx11icons(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return; // elsewhere the desktop finds the icon through the desktop entry
  }
  std::vector<unsigned long> property;
  addicon(property, windowicon(32));
  addicon(property, windowicon(16));
  Display* display = info.info.x11.display;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(property.data()),
                  static_cast<int>(property.size()));
  XFlush(display);
}

} // namespace

bool setwindowicon(SDL_Window* window) {
  const Image& large = windowicon(32);
  // SDL copies the pixels; the surface only lends them for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(large.pixels.data()), large.width, large.height, 32,
      large.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    return false;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  setx11icons(window);
  return true;
}

} // namespace quarnix
