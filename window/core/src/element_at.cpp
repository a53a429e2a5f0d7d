// The element under a point: the top layer first, then the labels, each from the front back.
#include "quarnix/window/core/element_at.hpp"

#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_view.hpp"
#include "quarnix/window/core/stacking_order.hpp"

namespace quarnix {
namespace {

template <typename Order>
bool find_in(const Order& order, const Record& r, float x, float y, ElementId& found) {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const ElementId id = *it;
    if (design(id).kind == ElementKind::line) {
      continue;
    }
    const ElementView v = element_view(r, id);
    if (v.visible && v.box.holds(x, y)) {
      found = id;
      return true;
    }
  }
  return false;
}

} // namespace

ElementId element_at(const Record& r, float x, float y) {
  ElementId found = element::Frmquarnix;
  if (!find_in(top_order, r, x, y, found)) {
    find_in(surface_order, r, x, y, found);
  }
  return found;
}

} // namespace quarnix
