// The picture's pixels as a page's canvas takes them, and which rectangles to put there.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "quarnix/window/draw/frame.hpp"

namespace quarnix::web {

// A canvas's image data is bytes R, G, B, A in memory; the picture's pixels are 0x00RRGGBB,
// which wasm32 (little-endian) holds as B, G, R, 0. Copies part of from into the same place
// of to (of from's size and pitch), each pixel as the opaque canvas pixel of its colour.
void copy_as_canvas_pixels(const Frame& from, PixelRect part, std::uint32_t* to);

// The rectangles to put on the canvas for a change within dirty of which parts were repainted:
// the parts themselves where that puts fewer pixels even with each put's fixed cost counted,
// else dirty alone.
std::vector<PixelRect> rectangles_to_put(PixelRect dirty, std::span<const PixelRect> parts);

// What one put costs beyond its pixels, counted in pixels: the browser's call into its canvas
// and its bookkeeping for a changed area.
inline constexpr std::int64_t put_cost_pixels = 4096;

} // namespace quarnix::web
