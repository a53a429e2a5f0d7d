// Build tool: writes the built-in window icon as a PNG for the desktop's icon theme, at its drawn
// size or enlarged a whole number of times, nearest neighbour, so the pixel art stays crisp.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "quarnix/images/images.hpp"
#include "quarnix/sdl/handles.hpp"

namespace {

constexpr const char* usage = "usage: quarnix-icon-png 16|32 TIMES OUT.png (TIMES from 1 to 16)";

// Each pixel of the drawn icon becomes a times × times block.
std::vector<std::uint32_t> enlarged(const quarnix::Image& icon, int times) {
  const int side = icon.width * times;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) *
                                    static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
             static_cast<std::size_t>(x)] = icon.at(x / times, y / times);
    }
  }
  return pixels;
}

} // namespace

int main(int argc, char** argv) {
  const std::string drawn = argc == 4 ? argv[1] : "";
  const std::string times_text = argc == 4 ? argv[2] : "";
  // The page's manifest asks for 512 pixels: 16 times the 32-pixel icon.
  const bool digits = !times_text.empty() && times_text.size() <= 2 &&
                      times_text.find_first_not_of("0123456789") == std::string::npos;
  const int times = digits ? std::stoi(times_text) : 0;
  if ((drawn != "16" && drawn != "32") || times < 1 || times > 16) {
    std::fprintf(stderr, "%s\n", usage);
    return 2;
  }
  try {
    const quarnix::Image& icon = quarnix::windowicon(std::stoi(drawn));
    std::vector<std::uint32_t> pixels = enlarged(icon, times);
    const int side = icon.width * times;
    const quarnix::SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), side, side, 32, side * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!surface || IMG_SavePNG(surface.get(), argv[3]) != 0) {
      std::fprintf(stderr, "quarnix-icon-png: cannot write '%s': %s\n", argv[3], SDL_GetError());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnix-icon-png: %s\n", e.what());
    return 1;
  }
  return 0;
}
