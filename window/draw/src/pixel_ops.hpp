// The canvas's drawing primitives: fill a rectangle, copy an image, draw a line, each clipped.
#pragma once

#include <cstdint>

#include "quarnix/window/canvas.hpp"

namespace quarnix {

PixelRect intersection(PixelRect a, PixelRect b);
bool overlaps(PixelRect a, PixelRect b);

// A pixel buffer and the rectangle that drawing into it may touch. pitch is in pixels.
struct Target {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  PixelRect clip;
};

void fillrect(const Target& target, PixelRect rect, std::uint32_t colour);

// Copies w × h opaque pixels (rows srcpitch pixels apart) with their upper-left corner at x, y.
void copyimage(const Target& target, int x, int y, const std::uint32_t* source, int w, int h,
               int srcpitch);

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
void drawline(const Target& target, PixelLine line, int thickness, std::uint32_t colour);

// The pixels drawline may set, unclipped.
PixelRect linebounds(PixelLine line, int thickness);

} // namespace quarnix
