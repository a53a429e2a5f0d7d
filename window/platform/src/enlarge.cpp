// Enlarging a rectangle: each source row is widened once, then copied to its other rows.
#include "quarnix/window/platform/enlarge.hpp"

#include <algorithm>
#include <cstring>

namespace quarnix {

PixelRect enlarge(const Frame& from, PixelRect part, int scale, const Frame& to) {
  if (scale < 1) {
    return {};
  }
  // The source pixels whose blocks reach into to, within from.
  const int x0 = std::max(part.x, 0);
  const int y0 = std::max(part.y, 0);
  const int x1 = std::min({part.x + part.w, from.width, (to.width + scale - 1) / scale});
  const int y1 = std::min({part.y + part.h, from.height, (to.height + scale - 1) / scale});
  if (x1 <= x0 || y1 <= y0) {
    return {};
  }
  const int left = x0 * scale;
  const int right = std::min(x1 * scale, to.width);
  const auto row_bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* source = &from.at(0, y);
    std::uint32_t* first = &to.at(0, y * scale);
    for (int x = x0; x < x1; ++x) {
      const int begin = x * scale;
      std::fill(first + begin, first + std::min(begin + scale, right), source[x]);
    }
    const int last = std::min(y * scale + scale, to.height);
    for (int row = y * scale + 1; row < last; ++row) {
      std::memcpy(&to.at(left, row), first + left, row_bytes);
    }
  }
  return {left, y0 * scale, right - left, std::min(y1 * scale, to.height) - y0 * scale};
}

} // namespace quarnix
