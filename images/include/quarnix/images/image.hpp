// A picture that holds its own pixels: a width, a height and row-major 32-bit pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarnix {

// The one type for every such picture: the built-in images, the canvas's copies of them and of
// its captions, and a picture that a test reads off a screen. Who makes one says what the top
// byte holds: alpha in the decoded images (0xAARRGGBB, 0xFF where drawn and 0 where
// transparent), nothing (0x00RRGGBB) in what the canvas copies into a frame and what a screen
// shows.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels; // width × height, row by row

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  friend bool operator==(const Image&, const Image&) = default;
};

} // namespace quarnix
