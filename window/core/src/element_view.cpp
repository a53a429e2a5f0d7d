// Where each element is now and whether it is shown, read from the record and the design.
#include "quarnix/window/core/element_view.hpp"

#include "quarnix/window/core/element_design.hpp"

namespace quarnix {
namespace {

// Works out an element's present state in two steps: element_view first copies the designed place
// and caption, then overwrites just the parts the record holds for that kind of element.
// Visibility comes from the record through element_shown, not from the design's shown_at_start.
// Nothing is cached, so each call reflects the record as it is at that moment.
Box designed_box(const ElementDesign& d) {
  return {static_cast<float>(d.left), static_cast<float>(d.top), static_cast<float>(d.width),
          static_cast<float>(d.height)};
}

// Any name but the first two yields Lblhigh2, so call it for the three number labels only. It
// returns a reference so that a caption view taken from it points into the record, not into a
// temporary copy.
const NumberLabel& number_label(const Record& r, ElementName name) {
  switch (name) {
  case ElementName::Lbllevel2:
    return r.Lbllevel2;
  case ElementName::Lblscore2:
    return r.Lblscore2;
  default:
    return r.Lblhigh2;
  }
}

} // namespace

bool element_shown(const Record& r, ElementId id) {
  switch (id.name) {
  case ElementName::Picenemy:
    return r.Picenemy[id.index].visible;
  case ElementName::Picown:
    return r.Picown.visible;
  case ElementName::Line2:
    return r.Line2[id.index].visible;
  case ElementName::Lblscore2:
  case ElementName::Lbllevel2:
  case ElementName::Lblhigh2:
    return number_label(r, id.name).visible;
  case ElementName::Lblscore1:
    return r.Lblscore1.visible;
  case ElementName::Lbllevel1:
    return r.Lbllevel1.visible;
  case ElementName::Lblhigh1:
    return r.Lblhigh1.visible;
  case ElementName::Lblenergy:
    return r.Lblenergy.visible;
  case ElementName::Lblgameover:
    return r.Lblgameover.visible;
  case ElementName::Cmdstart:
    return r.Cmdstart.visible;
  case ElementName::Cmdnew:
    return r.Cmdnew.visible;
  default:
    // The title, the credits and the frame are never hidden.
    return true;
  }
}

ElementView element_view(const Record& r, ElementId id) {
  const ElementDesign& d = design(id);
  ElementView v;
  v.visible = element_shown(r, id);
  v.caption = d.caption;
  if (d.kind == ElementKind::line) {
    v.x1 = static_cast<float>(d.x1);
    v.y1 = static_cast<float>(d.y1);
    v.x2 = static_cast<float>(d.x2);
    v.y2 = static_cast<float>(d.y2);
  } else {
    v.box = designed_box(d);
  }
  switch (id.name) {
  case ElementName::Picenemy: {
    const EnemyBox& e = r.Picenemy[id.index];
    // Width and height stay the designed 615.
    v.box.left = e.left;
    v.box.top = e.top;
    break;
  }
  case ElementName::Picown:
    v.box.left = r.Picown.left;
    break;
  case ElementName::Line2: {
    const ShotLine& s = r.Line2[id.index];
    // All four designed ends are replaced, so the design's shot positions never show up in a view.
    v.x1 = s.x1;
    v.y1 = s.y1;
    v.x2 = s.x2;
    v.y2 = s.y2;
    break;
  }
  case ElementName::Lblscore2:
  case ElementName::Lbllevel2:
  case ElementName::Lblhigh2:
    v.caption = number_label(r, id.name).caption;
    break;
  case ElementName::Lblenergy:
    // The bar shrinks from the right, as left stays 7800: at width 1500 it holds x from 7800 to
    // just under 9300, and at 0 no point at all.
    v.box.width = r.Lblenergy.width;
    break;
  default:
    break;
  }
  return v;
}

} // namespace quarnix
