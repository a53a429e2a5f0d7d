// The canvas's drawing primitives: fill a rectangle, copy an image, draw a line, each clipped.
#pragma once

#include <cstdint>

#include "quarnix/window/draw/canvas.hpp"

namespace quarnix {

inline PixelRect intersection(PixelRect a, PixelRect b) {
  const int x0 = a.x > b.x ? a.x : b.x;
  const int y0 = a.y > b.y ? a.y : b.y;
  const int x1 = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
  const int y1 = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
  if (x1 <= x0 || y1 <= y0) {
    return {};
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

inline bool overlaps(PixelRect a, PixelRect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h && a.w > 0 &&
         a.h > 0 && b.w > 0 && b.h > 0;
}

// A pixel buffer and the rectangle that drawing into it may touch. pitch is in pixels.
struct Target {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  PixelRect clip;
};

void fill_rect(const Target& target, PixelRect rect, std::uint32_t colour);

// Copies w × h opaque pixels (rows src_pitch pixels apart) with their upper-left corner at x, y.
void copy_image(const Target& target, int x, int y, const std::uint32_t* source, int w, int h,
                int src_pitch);

// Line end points in pixels.
struct PixelLine {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  friend bool operator==(const PixelLine&, const PixelLine&) = default;
};

// A solid line through both end points, thickness 1 or 3: each step along the longer axis
// also sets the pixels beside it across that axis, so the width is centred on the segment.
void draw_line(const Target& target, PixelLine line, int thickness, std::uint32_t colour);

// The pixels draw_line may set, unclipped.
PixelRect line_bounds(PixelLine line, int thickness);

} // namespace quarnix
