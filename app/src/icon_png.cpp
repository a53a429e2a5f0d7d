// Build tool: writes the built-in window icon at one size as a PNG for the desktop's icon theme.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>
#include <string>

#include "quarnix/images/images.hpp"
#include "quarnix/sdl/handles.hpp"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "16" && std::string(argv[1]) != "32")) {
    std::fprintf(stderr, "usage: quarnix-icon-png 16|32 OUT.png\n");
    return 2;
  }
  try {
    const quarnix::Image& icon = quarnix::windowicon(std::stoi(argv[1]));
    const quarnix::SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_ARGB8888));
    if (!surface || IMG_SavePNG(surface.get(), argv[2]) != 0) {
      std::fprintf(stderr, "quarnix-icon-png: cannot write '%s': %s\n", argv[2], SDL_GetError());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnix-icon-png: %s\n", e.what());
    return 1;
  }
  return 0;
}
