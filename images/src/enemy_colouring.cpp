// Gives the one enemy shape one of its five colourings by replacing its named colours.
#include "quarnix/images/enemy_colouring.hpp"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace quarnix {

namespace {

// The text is a hash, six digits and the terminating zero, which fill the eight bytes exactly. The
// mask drops the top byte, so a value never needs more than six digits: 0x0000FF gives "#0000FF".
std::string hex_colour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

std::uint32_t colour_of(const std::string& name, const EnemyColouring& colouring) {
  if (name == "black") {
    return 0x000000;
  }
  if (name == "light") {
    return colouring.light;
  }
  if (name == "dark") {
    return colouring.dark;
  }
  if (name == "stripe") {
    return colouring.stripe;
  }
  throw std::runtime_error("quarnix: enemy shape has an unknown colour name \"" + name + "\"");
}

} // namespace

std::vector<std::string> colour_enemy_shape(const char* const* shape,
                                            const EnemyColouring& colouring) {
  int width = 0;
  int height = 0;
  int colours = 0;
  int per_pixel = 0;
  std::istringstream values(shape[0]);
  if (!(values >> width >> height >> colours >> per_pixel) || colours < 1 || per_pixel < 1) {
    throw std::runtime_error("quarnix: enemy shape has no XPM values line");
  }
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(1 + colours + height));
  lines.emplace_back(shape[0]);
  for (int c = 1; c <= colours; ++c) {
    const std::string line = shape[c];
    // Reading starts past the pixel's own characters, because one of them could be a blank or an
    // "s" and pass for a key.
    std::istringstream keys(line.substr(static_cast<std::size_t>(per_pixel)));
    std::string key;
    std::string name;
    // Stops at the "s" key or at the end of the line; after the latter, reading the name fails as
    // well, which leads to the throw.
    while (keys >> key && key != "s") {
    }
    if (!(keys >> name)) {
      throw std::runtime_error("quarnix: enemy shape colour without a name: \"" + line + "\"");
    }
    // Only the name and the new colour are written back, so other keys are lost. Under the first
    // colouring, "light" ends in "s light c #8080FF".
    lines.push_back(line.substr(0, static_cast<std::size_t>(per_pixel)) + " s " + name + " c " +
                    hex_colour(colour_of(name, colouring)));
  }
  for (int y = 0; y < height; ++y) {
    // Pixel rows follow the values line and the colour lines: with 4 colours, row 0 is shape[5].
    lines.emplace_back(shape[1 + colours + y]);
  }
  return lines;
}

} // namespace quarnix
