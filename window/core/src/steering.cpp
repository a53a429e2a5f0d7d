// The steering span from the element table and pointermove's clamp, and what lies under a finger.
#include "quarnix/window/core/steering.hpp"

#include <algorithm>
#include <cmath>

#include "quarnix/rules/constants.hpp"
#include "quarnix/window/core/element_at.hpp"
#include "quarnix/window/core/element_design.hpp"

namespace quarnix {

SteeringSpan steering_span() {
  const ElementDesign& frame = design(element::Line1(3));
  const int below_frame = frame.y1 / twips_per_pixel + frame.line_pixels / 2 + 1;
  const int credits =
      std::min(design(element::Lblcopy).top, design(element::Lblwritten).top) / twips_per_pixel;
  // pointermove's clamp (handlers.cpp), in whole pixels.
  return {(below_frame + credits - 1) / 2, static_cast<int>(frameleft) / twips_per_pixel,
          static_cast<int>(maxleft) / twips_per_pixel};
}

Landing landing_at(const Record& record, double x, double y) {
  const ElementId under =
      element_at_pixel(record, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  return {under == element::Cmdstart || under == element::Cmdnew,
          static_cast<double>(record.Picown.left) / twips_per_pixel};
}

} // namespace quarnix
