// Clipped drawing primitives on a plain 32-bit pixel buffer.
#include "pixel_ops.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace quarnix {

void fill_rect(const Target& target, PixelRect rect, std::uint32_t colour) {
  const PixelRect r = intersection(rect, target.clip);
  if (r.empty()) {
    return;
  }
  // The first row pixel by pixel, the others as copies of it: the compiler turns neither a
  // 32-bit fill nor this loop into wide stores at -O2, but the library's copy is wide.
  std::uint32_t* first = target.pixels + static_cast<std::ptrdiff_t>(r.y) * target.pitch + r.x;
  const std::size_t bytes = static_cast<std::size_t>(r.w) * sizeof(std::uint32_t);
  if (colour == 0) {
    for (int y = 0; y < r.h; ++y) {
      std::memset(first + static_cast<std::ptrdiff_t>(y) * target.pitch, 0, bytes);
    }
    return;
  }
  std::fill(first, first + r.w, colour);
  for (int y = 1; y < r.h; ++y) {
    std::memcpy(first + static_cast<std::ptrdiff_t>(y) * target.pitch, first, bytes);
  }
}

void copy_image(const Target& target, int x, int y, const std::uint32_t* source, int w, int h,
                int src_pitch) {
  const PixelRect r = intersection({x, y, w, h}, target.clip);
  if (r.empty()) {
    return;
  }
  for (int row = r.y; row < r.y + r.h; ++row) {
    const std::uint32_t* from =
        source + static_cast<std::ptrdiff_t>(row - y) * src_pitch + (r.x - x);
    std::uint32_t* to = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch + r.x;
    std::memcpy(to, from, static_cast<std::size_t>(r.w) * sizeof(std::uint32_t));
  }
}

PixelRect line_bounds(PixelLine line, int thickness) {
  const int half = thickness / 2;
  const int x0 = std::min(line.x1, line.x2);
  const int y0 = std::min(line.y1, line.y2);
  const int x1 = std::max(line.x1, line.x2);
  const int y1 = std::max(line.y1, line.y2);
  return {x0 - half, y0 - half, x1 - x0 + 1 + 2 * half, y1 - y0 + 1 + 2 * half};
}

void draw_line(const Target& target, PixelLine line, int thickness, std::uint32_t colour) {
  const int half = thickness / 2;
  const int dx = std::abs(line.x2 - line.x1);
  const int dy = std::abs(line.y2 - line.y1);
  // A point counts as a vertical segment, so a shot of no length is still three columns wide.
  const bool steep = dy >= dx;
  if (dx == 0 || dy == 0) {
    // Straight lines are rectangles: the same pixels as the steps below, drawn at once.
    const int x0 = std::min(line.x1, line.x2);
    const int y0 = std::min(line.y1, line.y2);
    if (steep) {
      fill_rect(target, {x0 - half, y0, 1 + 2 * half, dy + 1}, colour);
    } else {
      fill_rect(target, {x0, y0 - half, dx + 1, 1 + 2 * half}, colour);
    }
    return;
  }
  const int sx = line.x2 > line.x1 ? 1 : -1;
  const int sy = line.y2 > line.y1 ? 1 : -1;
  const PixelRect clip = target.clip;
  auto plot = [&](int x, int y) {
    for (int d = -half; d <= half; ++d) {
      const int px = steep ? x + d : x;
      const int py = steep ? y : y + d;
      if (px >= clip.x && px < clip.x + clip.w && py >= clip.y && py < clip.y + clip.h) {
        target.pixels[static_cast<std::ptrdiff_t>(py) * target.pitch + px] = colour;
      }
    }
  };
  int x = line.x1;
  int y = line.y1;
  int error = dx - dy;
  for (;;) {
    plot(x, y);
    if (x == line.x2 && y == line.y2) {
      break;
    }
    const int e2 = 2 * error;
    if (e2 > -dy) {
      error -= dy;
      x += sx;
    }
    if (e2 < dx) {
      error += dx;
      y += sy;
    }
  }
}

} // namespace quarnix
