// The tab order walk, skipping hidden elements.
#include "quarnix/window/core/focus_order.hpp"

#include "quarnix/window/core/element_view.hpp"
#include "quarnix/window/core/stacking_order.hpp"

namespace quarnix {
namespace {

constexpr int count = static_cast<int>(tab_order.size());

int place_in_tab_order(ElementId id) {
  for (int n = 0; n < count; ++n) {
    if (tab_order[static_cast<std::size_t>(n)] == id) {
      return n;
    }
  }
  return -1;
}

} // namespace

std::optional<ElementId> first_focus(const Record& r) { return next_focus(r, std::nullopt, true); }

std::optional<ElementId> next_focus(const Record& r, std::optional<ElementId> from, bool forward) {
  int start = from ? place_in_tab_order(*from) : -1;
  if (start < 0) {
    // From nowhere: begin just outside the order so the first step lands on an end.
    start = forward ? count - 1 : 0;
  }
  const int step = forward ? 1 : count - 1;
  for (int n = 1; n <= count; ++n) {
    const ElementId id = tab_order[static_cast<std::size_t>((start + n * step) % count)];
    if (element_shown(r, id)) {
      return id;
    }
  }
  return std::nullopt;
}

} // namespace quarnix
