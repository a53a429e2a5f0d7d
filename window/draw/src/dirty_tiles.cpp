// Tile marks and their rectangles.
#include "dirty_tiles.hpp"

#include <algorithm>
#include <bit>

#include "pixel_ops.hpp"

namespace quarnix {
namespace {

// Keeps the area to repaint as one 64-bit mask for each row of tiles, where bit n is tile column
// n. Marks accumulate until they are cleared, and reading them changes nothing. Tiles turned back
// into pixels are cut to the canvas again, since the last column or row may reach past its edge.
constexpr PixelRect whole{0, 0, Canvas::width, Canvas::height};
constexpr std::uint64_t full_row =
    DirtyTiles::columns == 64 ? ~0ULL : (1ULL << DirtyTiles::columns) - 1;

} // namespace

void DirtyTiles::mark(PixelRect rect) {
  const PixelRect r = intersection(rect, whole);
  if (r.empty()) {
    return;
  }
  const int c0 = r.x / tile;
  const int c1 = (r.x + r.w - 1) / tile;
  const int r0 = r.y / tile;
  const int r1 = (r.y + r.h - 1) / tile;
  // Shifting by 64 is undefined, so a span of 64 columns gets its own value. With x 20 and w 30,
  // columns 1 to 3 give 0b111 << 1 = 0b1110.
  const std::uint64_t bits = (c1 - c0 + 1 == 64 ? ~0ULL : (1ULL << (c1 - c0 + 1)) - 1) << c0;
  for (int row = r0; row <= r1; ++row) {
    masks_[static_cast<std::size_t>(row)] |= bits;
  }
}

void DirtyTiles::mark_all() { masks_.fill(full_row); }

bool DirtyTiles::empty() const {
  return std::all_of(masks_.begin(), masks_.end(), [](std::uint64_t m) { return m == 0; });
}

void DirtyTiles::rectangles(std::vector<PixelRect>& out) const {
  out.clear();
  int row = 0;
  while (row < rows) {
    const std::uint64_t mask = masks_[static_cast<std::size_t>(row)];
    int end = row + 1;
    while (end < rows && masks_[static_cast<std::size_t>(end)] == mask) {
      ++end;
    }
    std::uint64_t rest = mask;
    while (rest != 0) {
      const int first = std::countr_zero(rest);
      const int length = std::countr_one(rest >> first);
      // Clears the run just found: 0b110111 yields columns 0 to 2, leaving 0b110000 for the next
      // turn.
      rest &= length + first >= 64 ? 0 : ~0ULL << (first + length);
      out.push_back(
          intersection({first * tile, row * tile, length * tile, (end - row) * tile}, whole));
    }
    row = end;
  }
}

PixelRect DirtyTiles::bounds() const {
  std::uint64_t any = 0;
  int first = -1;
  int last = -1;
  for (int row = 0; row < rows; ++row) {
    const std::uint64_t mask = masks_[static_cast<std::size_t>(row)];
    if (mask != 0) {
      any |= mask;
      if (first < 0) {
        first = row;
      }
      last = row;
    }
  }
  if (any == 0) {
    return {};
  }
  const int c0 = std::countr_zero(any);
  // The highest marked column; the mask is not zero here, so the result lies between 0 and 63.
  const int c1 = 63 - std::countl_zero(any);
  return intersection({c0 * tile, first * tile, (c1 - c0 + 1) * tile, (last - first + 1) * tile},
                      whole);
}

} // namespace quarnix
