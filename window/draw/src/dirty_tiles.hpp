// The parts of the canvas to repaint, kept as 16 × 16 pixel tiles.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "quarnix/window/draw/canvas.hpp"

namespace quarnix {

class DirtyTiles {
public:
  static constexpr int tile = 16;
  static constexpr int columns = (Canvas::width + tile - 1) / tile; // 44
  static constexpr int rows = (Canvas::height + tile - 1) / tile;   // 38
  static_assert(columns <= 64, "a row of tiles is one 64-bit mask");

  // Marks the tiles that rect touches; the part outside the canvas is ignored.
  void mark(PixelRect rect);
  void mark_all();
  void clear() { masks_.fill(0); }
  bool empty() const;

  // The marked tiles as few rectangles, clipped to the canvas: equal consecutive rows of tiles
  // are joined into one band, and each run of tiles across a band is one rectangle.
  void rectangles(std::vector<PixelRect>& out) const;
  // The smallest rectangle holding every marked tile, clipped to the canvas.
  PixelRect bounds() const;

private:
  std::array<std::uint64_t, rows> masks_{};
};

} // namespace quarnix
