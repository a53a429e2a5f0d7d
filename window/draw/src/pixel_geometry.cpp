// Twips to pixels for boxes and line ends.
#include "pixel_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace quarnix {
namespace {

constexpr double twips = twips_per_pixel;
// Far enough outside the canvas that nothing placed there shows, near enough for int sums.
constexpr double far_pixels = 1 << 20;

bool bad(double v) { return std::isnan(v); }

int pixel(double v) { return static_cast<int>(std::clamp(v, -far_pixels, far_pixels)); }

} // namespace

PixelRect box_pixels(const Box& box) {
  // The right and bottom edges are summed in single precision, as the point test sums them.
  const float right = box.left + box.width;
  const float bottom = box.top + box.height;
  if (bad(box.left) || bad(box.top) || bad(right) || bad(bottom)) {
    return {};
  }
  const int x0 = pixel(std::ceil(static_cast<double>(box.left) / twips));
  const int y0 = pixel(std::ceil(static_cast<double>(box.top) / twips));
  const int x1 = pixel(std::ceil(static_cast<double>(right) / twips));
  const int y1 = pixel(std::ceil(static_cast<double>(bottom) / twips));
  if (x1 <= x0 || y1 <= y0) {
    return {x0, y0, 0, 0};
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<PixelLine> line_pixels(float x1, float y1, float x2, float y2, int thickness) {
  if (bad(x1) || bad(y1) || bad(x2) || bad(y2)) {
    return std::nullopt;
  }
  const auto at = [](float v) {
    return std::clamp(std::floor(static_cast<double>(v) / twips), -far_pixels, far_pixels);
  };
  double ax = at(x1);
  double ay = at(y1);
  double bx = at(x2);
  double by = at(y2);
  // Liang-Barsky against the canvas widened by the line's half width and one pixel more.
  const double margin = thickness / 2 + 1;
  const double left = -margin;
  const double top = -margin;
  const double right = Canvas::width - 1 + margin;
  const double bottom = Canvas::height - 1 + margin;
  const double dx = bx - ax;
  const double dy = by - ay;
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - left, right - ax, ay - top, bottom - ay};
  for (int n = 0; n < 4; ++n) {
    if (p[n] == 0.0) {
      if (q[n] < 0.0) {
        return std::nullopt;
      }
      continue;
    }
    const double t = q[n] / p[n];
    if (p[n] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) {
    return std::nullopt;
  }
  if (t1 < 1.0) {
    bx = std::round(ax + t1 * dx);
    by = std::round(ay + t1 * dy);
  }
  if (t0 > 0.0) {
    ax = std::round(ax + t0 * dx);
    ay = std::round(ay + t0 * dy);
  }
  return PixelLine{static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx),
                   static_cast<int>(by)};
}

} // namespace quarnix
