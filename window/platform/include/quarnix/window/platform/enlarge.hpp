// Nearest-neighbour enlargement by a whole factor, for desktops whose pixels are smaller.
#pragma once

#include "quarnix/window/draw/frame.hpp"

namespace quarnix {

// Copies part of from into to, every pixel as a scale × scale block of its colour: the pixel
// at (x, y) fills to's pixels (x·scale .. x·scale + scale − 1, y·scale .. y·scale + scale − 1).
// What falls outside either frame is left out. Returns the rectangle of to that was written.
PixelRect enlarge(const Frame& from, PixelRect part, int scale, const Frame& to);

} // namespace quarnix
