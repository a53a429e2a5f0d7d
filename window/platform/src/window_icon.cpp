// The window icon through SDL, which takes one image.
#include "quarnix/window/platform/window_icon.hpp"

#include <SDL_surface.h>

#include "quarnix/images/images.hpp"
#include "quarnix/sdl/handles.hpp"

namespace quarnix {

bool set_window_icon(SDL_Window* window) {
  const Image& large = windowicon(32);
  // SDL copies the pixels; the surface only lends them for the call.
  const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(large.pixels.data()), large.width, large.height, 32,
      large.width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    return false;
  }
  SDL_SetWindowIcon(window, surface.get());
  return true;
}

} // namespace quarnix
