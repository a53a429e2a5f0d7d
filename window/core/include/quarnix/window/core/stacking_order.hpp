// The order in which each layer is drawn, back to front; the top layer's is also the tab order.
#pragma once

#include <array>

#include "quarnix/rules/constants.hpp"
#include "quarnix/window/core/element_id.hpp"

namespace quarnix {

inline constexpr std::array<ElementId, 18> surface_order = {
    element::Lblotsikko, element::Line1(0),    element::Line1(1),   element::Line1(2),
    element::Line1(3),   element::Lblcopy,     element::Lblwritten, element::Lblscore1,
    element::Lblscore2,  element::Lblhigh1,    element::Lblhigh2,   element::Lblenergy,
    element::Line2(0),   element::Lbllevel1,   element::Lbllevel2,  element::Line2(1),
    element::Line2(2),   element::Lblgameover,
};

// Picenemy(0) sits below the ship and the Start button; every other enemy above them.
inline constexpr std::array<ElementId, enemyslots + 3> top_order = [] {
  std::array<ElementId, enemyslots + 3> order{};
  std::size_t n = 0;
  order[n++] = element::Picenemy(0);
  order[n++] = element::Picown;
  order[n++] = element::Cmdstart;
  for (int i = 1; i < enemyslots; ++i) {
    order[n++] = element::Picenemy(i);
  }
  order[n++] = element::Cmdnew;
  return order;
}();

// The elements that can hold the keyboard focus, in the order Tab walks them.
inline constexpr const auto& tab_order = top_order;

} // namespace quarnix
