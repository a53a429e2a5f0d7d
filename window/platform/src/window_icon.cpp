// The window icon: SDL's one-image icon, completed by the desktop with the small image.
#include "quarnix/window/platform/window_icon.hpp"

#include <SDL_surface.h>

#include "quarnix/images/images.hpp"
#include "quarnix/sdl/handles.hpp"
#include "quarnix/window/platform/desktop.hpp"

namespace quarnix {

bool set_windowicon(SDL_Window* window) {
  const Image& large = windowicon(32);
  // SDL copies the pixels; the surface only lends them for the call.
  const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(large.pixels.data()), large.width, large.height, 32,
      large.width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    return false;
  }
  SDL_SetWindowIcon(window, surface.get());
  add_desktop_icons(window);
  return true;
}

} // namespace quarnix
