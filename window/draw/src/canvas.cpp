// Draws the record layer by layer, repainting only the tiles whose elements changed look.
#include "quarnix/window/draw/canvas.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "button_face.hpp"
#include "dirty_tiles.hpp"
#include "pixel_geometry.hpp"
#include "pixel_ops.hpp"
#include "quarnix/images/images.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_view.hpp"
#include "quarnix/window/core/stacking_order.hpp"
#include "quarnix/window/draw/caption_cache.hpp"

namespace quarnix {
namespace {

constexpr PixelRect whole{0, 0, Canvas::width, Canvas::height};

// Everything that decides an element's pixels; two equal looks draw the same.
struct Look {
  bool shown = false;
  PixelRect bounds;    // what it covers on the canvas; empty when not shown
  PixelRect place;     // a box's pixels before clipping
  PixelLine line;      // a line's ends
  ButtonState button;  // only for buttons
  std::string caption; // labels with text, and buttons

  friend bool operator==(const Look&, const Look&) = default;
};

// What an element's look is worked out from. The view is kept without its caption, which
// points into a record that may change; the caption's text is kept beside it.
struct Seen {
  ElementView view;
  std::string caption;
  ButtonState button;

  bool same(const ElementView& v, ButtonState b) const {
    ElementView bare = v;
    bare.caption = {};
    return bare == view && v.caption == caption && b == button;
  }
  void take(const ElementView& v, ButtonState b) {
    view = v;
    view.caption = {};
    caption.assign(v.caption);
    button = b;
  }
};

// A picture's pixels as the frame takes them, 0x00RRGGBB: every picture box is opaque.
Image without_alpha(const Image& image) {
  Image s = image;
  for (std::uint32_t& p : s.pixels) {
    p &= 0x00FFFFFFu;
  }
  return s;
}

// A layer's elements in stacking order, each with its slot in the per-element arrays.
struct Entry {
  ElementId id;
  std::size_t slot;
};

template <std::size_t N>
constexpr std::array<Entry, N> with_slots(const std::array<ElementId, N>& order) {
  std::array<Entry, N> out{};
  for (std::size_t n = 0; n < N; ++n) {
    out[n] = {order[n], static_cast<std::size_t>(element_slot(order[n]))};
  }
  return out;
}

// Back to front: the surface layer, then the top layer.
constexpr auto drawing_order = [] {
  constexpr auto surface = with_slots(surface_order);
  constexpr auto top = with_slots(top_order);
  std::array<Entry, surface.size() + top.size()> out{};
  std::copy(surface.begin(), surface.end(), out.begin());
  std::copy(top.begin(), top.end(), out.begin() + surface.size());
  return out;
}();
static_assert(std::all_of(drawing_order.begin(), drawing_order.end(),
                          [](const Entry& e) { return e.slot < element_count; }));

// A shown element and what it covers on the canvas.
struct Placed {
  Entry entry;
  PixelRect bounds;
};

} // namespace

struct Canvas::State {
  explicit State(Fonts& f) : captions(f) {
    for (int n = 0; n < 5; ++n) {
      sprites[static_cast<std::size_t>(n)] = without_alpha(enemyimage(n));
    }
    sprites[5] = without_alpha(shipimage());
  }

  const Image& sprite_for(Picture image) const {
    if (image == Picture::shipimage) {
      return sprites[5];
    }
    return sprites[static_cast<std::size_t>(static_cast<int>(image) -
                                            static_cast<int>(Picture::enemyimage0))];
  }
  // Fills out in place, so that its caption keeps its storage from frame to frame.
  void look(const ElementView& v, ButtonState button, ElementId id, Look& out) const;
  void paint(const Target& target, ElementId id, const Look& look);
  PixelRect draw(const Frame& into, const Record& record, const ButtonLook& buttons);
  // Repaints rects (in the order DirtyTiles gives them, band by band): black, then every shown
  // element that reaches into the rectangle, back to front.
  void repaint();

  CaptionCache captions;
  std::array<Image, 6> sprites; // the five enemy colourings, then the ship
  // The frame drawn into last; another one is painted whole.
  Frame frame;
  // What each element looks like as drawn, and what decided it: an element whose view and
  // button state are as they were looks as it did, and is not worked out again.
  std::array<Look, element_count> drawn{};
  std::array<Seen, element_count> seen{};
  Look next; // an element's new look, before it takes the place of the drawn one
  DirtyTiles tiles;
  std::vector<PixelRect> rects;
  // The shown elements in drawing order, and those that reach into the current band of rows.
  std::vector<Placed> shown;
  std::vector<Placed> band;
  bool fresh = true;
};

void Canvas::State::look(const ElementView& v, ButtonState button, ElementId id, Look& out) const {
  const ElementDesign& d = design(id);
  out.shown = false;
  out.bounds = {};
  out.place = {};
  out.line = {};
  out.button = {};
  out.caption.clear();
  if (!v.visible) {
    return;
  }
  switch (d.kind) {
  case ElementKind::line: {
    const auto line = line_pixels(v.x1, v.y1, v.x2, v.y2, d.line_pixels);
    if (!line) {
      return;
    }
    out.line = *line;
    out.bounds = intersection(line_bounds(*line, d.line_pixels), whole);
    break;
  }
  case ElementKind::picture: {
    const Image& s = sprite_for(d.picture);
    const PixelRect box = box_pixels(v.box);
    out.place = {box.x, box.y, s.width, s.height};
    out.bounds = intersection(out.place, whole);
    break;
  }
  case ElementKind::label:
  case ElementKind::button:
    out.place = box_pixels(v.box);
    out.bounds = intersection(out.place, whole);
    if (d.kind == ElementKind::button || d.font_pixels != 0) {
      out.caption.assign(v.caption);
    }
    if (d.kind == ElementKind::button) {
      out.button = button;
    }
    break;
  }
  out.shown = !out.bounds.empty();
  if (!out.shown) {
    // Nothing of it is on the canvas: it looks like any hidden element.
    out.bounds = {};
    out.place = {};
    out.line = {};
    out.button = {};
    out.caption.clear();
  }
}

void Canvas::State::paint(const Target& target, ElementId id, const Look& look) {
  const ElementDesign& d = design(id);
  const int slot = element_slot(id);
  switch (d.kind) {
  case ElementKind::line:
    draw_line(target, look.line, d.line_pixels, d.ink);
    break;
  case ElementKind::picture: {
    const Image& s = sprite_for(d.picture);
    copy_image(target, look.place.x, look.place.y, s.pixels.data(), s.width, s.height, s.width);
    break;
  }
  case ElementKind::label: {
    fill_rect(target, look.place, d.fill);
    if (d.font_pixels == 0 || look.caption.empty()) {
      break;
    }
    const Image& text =
        captions.block(slot, look.caption, {label_face(d.font_pixels), d.ink, d.fill, false});
    const int x = d.alignment == Alignment::centred ? look.place.x + (look.place.w - text.width) / 2
                                                    : look.place.x;
    Target inside = target;
    inside.clip = intersection(target.clip, look.place);
    copy_image(inside, x, look.place.y, text.pixels.data(), text.width, text.height, text.width);
    break;
  }
  case ElementKind::button: {
    // The button text colour of the classic desktop.
    constexpr std::uint32_t button_text = 0x000000;
    const Image& text =
        captions.block(slot, look.caption, {FontFace::button, button_text, d.fill, true});
    draw_button(target, look.place, d.fill, text, look.button);
    break;
  }
  }
}

// The background under the labels and lines is black and every label is opaque, so a
// rectangle is repainted from nothing: no copy of an earlier layer is kept or read.
void Canvas::State::repaint() {
  if (rects.empty()) {
    return;
  }
  // The shown elements with their bounds side by side, gathered once: the bands below look
  // through these rather than through every element's whole look.
  shown.clear();
  for (const Entry& e : drawing_order) {
    const Look& l = drawn[e.slot];
    if (l.shown) {
      shown.push_back({e, l.bounds});
    }
  }
  PixelRect rows{0, -1, 0, 0};
  for (const PixelRect& r : rects) {
    if (r.y != rows.y || r.h != rows.h) {
      // A new band: the rectangles of one band share its rows, so the elements that can
      // touch them are found once per band rather than once per rectangle.
      rows = r;
      band.clear();
      for (const Placed& p : shown) {
        if (p.bounds.y < r.y + r.h && r.y < p.bounds.y + p.bounds.h) {
          band.push_back(p);
        }
      }
    }
    const Target target{frame.pixels, frame.pitch, r};
    fill_rect(target, r, window_background);
    for (const Placed& p : band) {
      if (overlaps(p.bounds, r)) {
        paint(target, p.entry.id, drawn[p.entry.slot]);
      }
    }
  }
}

PixelRect Canvas::State::draw(const Frame& into, const Record& record, const ButtonLook& buttons) {
  if (into.pixels == nullptr || into.width < Canvas::width || into.height < Canvas::height ||
      into.pitch < Canvas::width) {
    throw std::invalid_argument("the frame is smaller than the canvas");
  }
  if (into.pixels != frame.pixels || into.pitch != frame.pitch) {
    frame = into;
    fresh = true;
  }
  if (fresh) {
    tiles.mark_all();
  }
  for (const auto& [id, slot] : drawing_order) {
    const ElementView v = element_view(record, id);
    const ButtonState button{buttons.pressed == id, buttons.focused == id};
    Seen& before = seen[slot];
    if (!fresh && before.same(v, button)) {
      continue;
    }
    before.take(v, button);
    look(v, button, id, next);
    Look& current = drawn[slot];
    if (!(next == current)) {
      tiles.mark(current.bounds);
      tiles.mark(next.bounds);
      std::swap(current, next);
    }
  }
  fresh = false;
  const PixelRect changed = tiles.bounds();
  tiles.rectangles(rects);
  repaint();
  tiles.clear();
  return changed;
}

Canvas::Canvas(Fonts& fonts) : state_(std::make_unique<State>(fonts)) {}

Canvas::~Canvas() = default;

PixelRect Canvas::draw(const Frame& frame, const Record& record, const ButtonLook& look) {
  return state_->draw(frame, record, look);
}

std::span<const PixelRect> Canvas::repainted() const { return state_->rects; }

void Canvas::invalidate() { state_->fresh = true; }

} // namespace quarnix
