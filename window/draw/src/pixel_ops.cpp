// Clipped drawing primitives on a plain 32-bit pixel buffer.
#include "pixel_ops.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace quarnix {

PixelRect intersection(PixelRect a, PixelRect b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) {
    return {};
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(PixelRect a, PixelRect b) { return !intersection(a, b).empty(); }

void fillrect(const Target& target, PixelRect rect, std::uint32_t colour) {
  const PixelRect r = intersection(rect, target.clip);
  if (r.empty()) {
    return;
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + r.x;
    std::fill(row, row + r.w, colour);
  }
}

void copyimage(const Target& target, int x, int y, const std::uint32_t* source, int w, int h,
               int srcpitch) {
  const PixelRect r = intersection({x, y, w, h}, target.clip);
  if (r.empty()) {
    return;
  }
  for (int row = r.y; row < r.y + r.h; ++row) {
    const std::uint32_t* from =
        source + static_cast<std::ptrdiff_t>(row - y) * srcpitch + (r.x - x);
    std::uint32_t* to = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch + r.x;
    std::memcpy(to, from, static_cast<std::size_t>(r.w) * sizeof(std::uint32_t));
  }
}

PixelRect linebounds(PixelLine line, int thickness) {
  const int half = thickness / 2;
  const int x0 = std::min(line.x1, line.x2);
  const int y0 = std::min(line.y1, line.y2);
  const int x1 = std::max(line.x1, line.x2);
  const int y1 = std::max(line.y1, line.y2);
  return {x0 - half, y0 - half, x1 - x0 + 1 + 2 * half, y1 - y0 + 1 + 2 * half};
}

void drawline(const Target& target, PixelLine line, int thickness, std::uint32_t colour) {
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
      fillrect(target, {x0 - half, y0, 1 + 2 * half, dy + 1}, colour);
    } else {
      fillrect(target, {x0, y0 - half, dx + 1, 1 + 2 * half}, colour);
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
