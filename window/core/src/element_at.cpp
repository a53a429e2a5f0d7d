// The element under a point: the top layer first, then the labels, each from the front back.
#include "quarnix/window/core/element_at.hpp"

#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_view.hpp"
#include "quarnix/window/core/stacking_order.hpp"

namespace quarnix {
namespace {

template <typename Order>
bool findin(const Order& order, const Record& r, float x, float y, ElementId& found) {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const ElementId id = *it;
    if (design(id).kind == ElementKind::line) {
      continue;
    }
    const ElementView v = elementview(r, id);
    if (v.visible && v.box.holds(x, y)) {
      found = id;
      return true;
    }
  }
  return false;
}

} // namespace

ElementId elementat(const Record& r, float x, float y) {
  ElementId found = element::Frmquarnix;
  if (!findin(toporder, r, x, y, found)) {
    findin(surfaceorder, r, x, y, found);
  }
  return found;
}

} // namespace quarnix
