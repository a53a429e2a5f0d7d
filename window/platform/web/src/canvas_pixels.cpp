// Byte order for the canvas, and the choice between one put and several.
#include "quarnix/window/platform/web/canvas_pixels.hpp"

namespace quarnix::web {

void copy_as_canvas_pixels(const Frame& from, PixelRect part, std::uint32_t* to) {
  for (int y = part.y; y < part.y + part.h; ++y) {
    const std::uint32_t* in = &from.at(part.x, y);
    std::uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * from.pitch + part.x;
    for (int x = 0; x < part.w; ++x) {
      const std::uint32_t p = in[x];
      // Red and blue change places; the top byte becomes alpha, opaque.
      out[x] = 0xff000000u | ((p & 0xffu) << 16) | (p & 0xff00u) | ((p >> 16) & 0xffu);
    }
  }
}

std::vector<PixelRect> rectangles_to_put(PixelRect dirty, std::span<const PixelRect> parts) {
  const auto area = [](PixelRect r) { return static_cast<std::int64_t>(r.w) * r.h; };
  std::int64_t cost = 0;
  std::vector<PixelRect> shown;
  for (const PixelRect& r : parts) {
    if (!r.empty()) {
      cost += area(r) + put_cost_pixels;
      shown.push_back(r);
    }
  }
  if (shown.empty() || cost >= area(dirty) + put_cost_pixels) {
    return {dirty};
  }
  return shown;
}

} // namespace quarnix::web
