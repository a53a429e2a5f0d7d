// From the record's twips to the canvas's pixels, safe for any float a script can set.
#pragma once

#include <optional>

#include "pixel_ops.hpp"
#include "quarnix/window/core/element_view.hpp"

namespace quarnix {

// The pixels whose upper-left corner lies in the box, the same pixels that the element under a
// point finds it at. Far-off places are pulled in to a distance that cannot overflow; a box
// with a NaN in it, or no width or height, covers nothing.
PixelRect box_pixels(const Box& box);

// The pixel that holds the point (x, y) in twips, for each end of a line, with the segment
// clipped to a margin around the canvas so that its steps stay few; nothing when no part of
// the line can reach the canvas or an end is NaN.
std::optional<PixelLine> line_pixels(float x1, float y1, float x2, float y2, int thickness);

} // namespace quarnix
