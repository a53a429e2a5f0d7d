// Build tool: writes the built-in window icon at one size as a PNG for the desktop's icon theme.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>
#include <string>

#include "quarnix/images/images.hpp"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "16" && std::string(argv[1]) != "32")) {
    std::fprintf(stderr, "usage: quarnix-icon-png 16|32 OUT.png\n");
    return 2;
  }
  try {
    const quarnix::Image& icon = quarnix::windowicon(std::stoi(argv[1]));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr || IMG_SavePNG(surface, argv[2]) != 0) {
      std::fprintf(stderr, "quarnix-icon-png: cannot write '%s': %s\n", argv[2], SDL_GetError());
      SDL_FreeSurface(surface);
      return 1;
    }
    SDL_FreeSurface(surface);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnix-icon-png: %s\n", e.what());
    return 1;
  }
  return 0;
}
