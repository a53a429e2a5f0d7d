// An element as it stands now: the designed values overlaid with what the record holds.
#pragma once

#include <string_view>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/core/element_id.hpp"

namespace quarnix {

// A rectangle in twips that holds the points x in [left, left + width) and y in [top, top +
// height): at whole pixels, exactly the pixels the box covers when drawn at 15 twips per pixel.
struct Box {
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr bool holds(float x, float y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
  friend bool operator==(const Box&, const Box&) = default;
};

struct ElementView {
  bool visible = false;
  Box box;                              // labels, pictures and buttons; empty for lines
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // lines; zero for boxes
  // The caption now: the record's for the number labels, the designed one otherwise. It points
  // into the record or the design, so it is good until the record's caption next changes.
  std::string_view caption;

  // Equal views draw alike; captions compare by their text.
  friend bool operator==(const ElementView&, const ElementView&) = default;
};

// id must name an element, not the window.
ElementView element_view(const Record& record, ElementId id);

// The visible flag alone, for the many callers that need nothing else.
bool element_shown(const Record& record, ElementId id);

} // namespace quarnix
