// Draws the record layer by layer, repainting only the tiles whose elements changed look.
#include "quarnix/window/canvas.hpp"

#include <array>
#include <string>
#include <vector>

#include "button_face.hpp"
#include "caption_cache.hpp"
#include "dirty_tiles.hpp"
#include "pixel_geometry.hpp"
#include "pixel_ops.hpp"
#include "quarnix/images/images.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_view.hpp"
#include "quarnix/window/core/stacking_order.hpp"

namespace quarnix {
namespace {

constexpr PixelRect whole{0, 0, Canvas::width, Canvas::height};
constexpr std::size_t pixelcount = static_cast<std::size_t>(Canvas::width) * Canvas::height;

// Everything that decides an element's pixels; two equal looks draw the same.
struct Look {
  bool shown = false;
  PixelRect bounds;    // what it covers on the canvas; empty when not shown
  PixelRect place;     // a box's pixels before clipping
  PixelLine line;      // a line's ends
  ButtonState button;  // only for buttons
  std::string caption; // labels with text, and buttons

  friend bool operator==(const Look& a, const Look& b) {
    return a.shown == b.shown && a.bounds == b.bounds && a.place == b.place && a.line == b.line &&
           a.button.pressed == b.button.pressed && a.button.focused == b.button.focused &&
           a.caption == b.caption;
  }
};

struct Sprite {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels; // 0x00RRGGBB
};

Sprite sprite(const Image& image) {
  Sprite s{image.width, image.height, image.pixels};
  for (std::uint32_t& p : s.pixels) {
    p &= 0x00FFFFFFu;
  }
  return s;
}

std::size_t slotof(ElementId id) { return static_cast<std::size_t>(elementslot(id)); }

} // namespace

struct Canvas::State {
  explicit State(Fonts& f) : captions(f) {
    for (int n = 0; n < 5; ++n) {
      sprites[static_cast<std::size_t>(n)] = sprite(enemyimage(n));
    }
    sprites[5] = sprite(shipimage());
  }

  const Sprite& spritefor(Picture image) const {
    if (image == Picture::shipimage) {
      return sprites[5];
    }
    return sprites[static_cast<std::size_t>(static_cast<int>(image) -
                                            static_cast<int>(Picture::enemyimage0))];
  }
  Look look(const Record& record, const ButtonLook& buttons, ElementId id) const;
  void paint(const Target& target, ElementId id, const Look& look);
  PixelRect draw(const Record& record, const ButtonLook& buttons);

  CaptionCache captions;
  std::array<Sprite, 6> sprites; // the five enemy colourings, then the ship
  // The black background and the surface layer; the picture is this with the top layer over it.
  std::vector<std::uint32_t> surface = std::vector<std::uint32_t>(pixelcount);
  std::vector<std::uint32_t> picture = std::vector<std::uint32_t>(pixelcount);
  std::array<Look, elementcount> drawn{};
  std::array<Look, elementcount> now{};
  DirtyTiles surfacetiles;
  DirtyTiles picturetiles;
  std::vector<PixelRect> rects;
  bool fresh = true;
};

Look Canvas::State::look(const Record& record, const ButtonLook& buttons, ElementId id) const {
  const ElementDesign& d = design(id);
  const ElementView v = elementview(record, id);
  Look out;
  if (!v.visible) {
    return out;
  }
  switch (d.kind) {
  case ElementKind::line: {
    const auto line = linepixels(v.x1, v.y1, v.x2, v.y2, d.linepixels);
    if (!line) {
      return out;
    }
    out.line = *line;
    out.bounds = intersection(linebounds(*line, d.linepixels), whole);
    break;
  }
  case ElementKind::picture: {
    const Sprite& s = spritefor(d.picture);
    const PixelRect box = boxpixels(v.box);
    out.place = {box.x, box.y, s.width, s.height};
    out.bounds = intersection(out.place, whole);
    break;
  }
  case ElementKind::label:
  case ElementKind::button:
    out.place = boxpixels(v.box);
    out.bounds = intersection(out.place, whole);
    if (d.kind == ElementKind::button || d.fontpixels != 0) {
      out.caption = v.caption;
    }
    if (d.kind == ElementKind::button) {
      out.button.pressed = buttons.pressed == id;
      out.button.focused = buttons.focused == id;
    }
    break;
  }
  out.shown = !out.bounds.empty();
  if (!out.shown) {
    return Look{};
  }
  return out;
}

void Canvas::State::paint(const Target& target, ElementId id, const Look& look) {
  const ElementDesign& d = design(id);
  const int slot = elementslot(id);
  switch (d.kind) {
  case ElementKind::line:
    drawline(target, look.line, d.linepixels, d.ink);
    break;
  case ElementKind::picture: {
    const Sprite& s = spritefor(d.picture);
    copyimage(target, look.place.x, look.place.y, s.pixels.data(), s.width, s.height, s.width);
    break;
  }
  case ElementKind::label: {
    fillrect(target, look.place, d.fill);
    if (d.fontpixels == 0 || look.caption.empty()) {
      break;
    }
    const TextBlock& text =
        captions.block(slot, look.caption, {labelface(d.fontpixels), d.ink, d.fill, false});
    const int x = d.alignment == Alignment::centred ? look.place.x + (look.place.w - text.width) / 2
                                                    : look.place.x;
    Target inside = target;
    inside.clip = intersection(target.clip, look.place);
    copyimage(inside, x, look.place.y, text.pixels.data(), text.width, text.height, text.width);
    break;
  }
  case ElementKind::button: {
    // The button text colour of the classic desktop.
    constexpr std::uint32_t buttontext = 0x000000;
    const TextBlock& text =
        captions.block(slot, look.caption, {FontFace::button, buttontext, d.fill, true});
    drawbutton(target, look.place, d.fill, text, look.button);
    break;
  }
  }
}

PixelRect Canvas::State::draw(const Record& record, const ButtonLook& buttons) {
  for (ElementId id : surfaceorder) {
    now[slotof(id)] = look(record, buttons, id);
  }
  for (ElementId id : toporder) {
    now[slotof(id)] = look(record, buttons, id);
  }
  if (fresh) {
    surfacetiles.markall();
    picturetiles.markall();
    fresh = false;
  } else {
    for (ElementId id : surfaceorder) {
      const Look& before = drawn[slotof(id)];
      const Look& after = now[slotof(id)];
      if (!(before == after)) {
        for (DirtyTiles* tiles : {&surfacetiles, &picturetiles}) {
          tiles->mark(before.bounds);
          tiles->mark(after.bounds);
        }
      }
    }
    for (ElementId id : toporder) {
      const Look& before = drawn[slotof(id)];
      const Look& after = now[slotof(id)];
      if (!(before == after)) {
        picturetiles.mark(before.bounds);
        picturetiles.mark(after.bounds);
      }
    }
  }

  surfacetiles.rectangles(rects);
  for (const PixelRect& r : rects) {
    const Target target{surface.data(), Canvas::width, r};
    fillrect(target, r, windowbackground);
    for (ElementId id : surfaceorder) {
      const Look& l = now[slotof(id)];
      if (l.shown && overlaps(l.bounds, r)) {
        paint(target, id, l);
      }
    }
  }
  surfacetiles.clear();

  const PixelRect changed = picturetiles.bounds();
  picturetiles.rectangles(rects);
  for (const PixelRect& r : rects) {
    const Target target{picture.data(), Canvas::width, r};
    copyimage(target, 0, 0, surface.data(), Canvas::width, Canvas::height, Canvas::width);
    for (ElementId id : toporder) {
      const Look& l = now[slotof(id)];
      if (l.shown && overlaps(l.bounds, r)) {
        paint(target, id, l);
      }
    }
  }
  picturetiles.clear();
  drawn.swap(now);
  return changed;
}

Canvas::Canvas(Fonts& fonts) : state_(std::make_unique<State>(fonts)) {}

Canvas::~Canvas() = default;

PixelRect Canvas::draw(const Record& record, const ButtonLook& look) {
  return state_->draw(record, look);
}

void Canvas::invalidate() { state_->fresh = true; }

const std::uint32_t* Canvas::pixels() const { return state_->picture.data(); }

} // namespace quarnix
