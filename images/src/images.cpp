// The built-in images, each decoded on first use and kept for the whole run.
#include "quarnix/images/images.hpp"

#include "quarnix/images/decode_xpm.hpp"
#include "quarnix/images/enemy_colouring.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace quarnix {

namespace {

#include "enemy_shape.xpm"
#include "shipimage.xpm"
#include "windowicon16.xpm"
#include "windowicon32.xpm"

Image coloured_enemy(const EnemyColouring& colouring) {
  const std::vector<std::string> lines = colour_enemy_shape(enemy_shape_xpm, colouring);
  // These pointers borrow the buffers of the strings in lines, which must therefore stay alive and
  // unchanged until decode_xpm returns. The Image owns its pixels, so both vectors can go
  // afterwards.
  std::vector<const char*> xpm;
  xpm.reserve(lines.size());
  for (const std::string& line : lines) {
    xpm.push_back(line.c_str());
  }
  return decode_xpm(xpm.data());
}

// Keeps the order of enemy_colourings, so index n means the same colouring in both arrays.
std::array<Image, enemy_colourings.size()> decode_enemies() {
  std::array<Image, enemy_colourings.size()> images;
  for (std::size_t n = 0; n < images.size(); ++n) {
    images[n] = coloured_enemy(enemy_colourings[n]);
  }
  return images;
}

} // namespace

const Image& shipimage() {
  static const Image image = decode_xpm(shipimage_xpm);
  return image;
}

const Image& enemyimage(int n) {
  // The first call decodes all five, even when n is then refused. If decoding throws, the static
  // stays uninitialised and the next call tries again.
  static const std::array<Image, enemy_colourings.size()> images = decode_enemies();
  if (n < 0 || n >= static_cast<int>(images.size())) {
    throw std::out_of_range("quarnix: no enemy image " + std::to_string(n));
  }
  return images[static_cast<std::size_t>(n)];
}

const Image& windowicon(int size) {
  if (size == 32) {
    // Each size has its own static inside its branch, so asking for one does not decode the other.
    static const Image large = decode_xpm(windowicon32_xpm);
    return large;
  }
  if (size == 16) {
    static const Image small = decode_xpm(windowicon16_xpm);
    return small;
  }
  throw std::out_of_range("quarnix: no window icon of size " + std::to_string(size));
}

} // namespace quarnix
