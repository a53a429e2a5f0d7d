// Which element takes the pointer at a point of the window.
#pragma once

#include "quarnix/rules/constants.hpp"
#include "quarnix/rules/record.hpp"
#include "quarnix/window/core/element_id.hpp"

namespace quarnix {

// The point (x, y) in twips: the last-drawn shown picture box or button holding it; failing
// that, the last-drawn shown label holding it; failing that the window, element::Frmquarnix.
// Lines and hidden elements are never found. A box holds its left and top edges but not its
// right and bottom ones, so a whole-pixel point finds exactly the box whose pixels are drawn
// there. Every point outside the designed area, even outside the window, is the window's.
ElementId element_at(const Record& record, float x, float y);

// The same for a pixel of the inner area, taken at its upper-left corner.
inline ElementId element_at_pixel(const Record& record, int x, int y) {
  return element_at(record, static_cast<float>(x * twips_per_pixel),
                    static_cast<float>(y * twips_per_pixel));
}

} // namespace quarnix
