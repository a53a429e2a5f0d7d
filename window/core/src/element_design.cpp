// The designed values of every element, built once at compile time.
#include "quarnix/window/core/element_design.hpp"

#include <array>

namespace quarnix {
namespace {

// Lays out the whole window as one constant table, which design() reads. build() goes through the
// elements group by group; picture, line, label and button each turn a few arguments into a full
// ElementDesign, stored at the index element_slot gives. Whatever they leave unset keeps the
// struct's default. Designs never change while the program runs: element_view copies them and
// overlays the record's live values. Places and sizes are in twips, 15 to a pixel.
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t yellow = 0xFFFF00;
constexpr std::uint32_t cyan = 0x00FFFF;
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t orange = 0xFF8000;
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t magenta = 0xFF00FF;

// With every flag false, nothing in the record moves, hides or retitles an element marked fixed.
constexpr Varies fixed{};
constexpr Varies shown_flag{.visible = true};
constexpr Varies numbered{.visible = true, .caption = true};

// Every picture box is 615 twips square, 41 pixels. shown_at_start stays false, so enemies and
// ship alike are designed hidden.
constexpr ElementDesign picture(int left, int top, Picture image, Varies varies) {
  ElementDesign d;
  d.kind = ElementKind::picture;
  d.layer = Layer::top;
  d.left = left;
  d.top = top;
  d.width = 615;
  d.height = 615;
  d.picture = image;
  d.varies = varies;
  return d;
}

constexpr ElementDesign line(int x1, int y1, int x2, int y2, int pixels, bool shown,
                             Varies varies) {
  ElementDesign d;
  d.kind = ElementKind::line;
  d.layer = Layer::surface;
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  d.line_pixels = pixels;
  d.ink = yellow;
  d.shown_at_start = shown;
  d.varies = varies;
  return d;
}

// Filled by position in braces at each label call, so reordering these fields means reordering
// every call.
struct LabelText {
  std::uint32_t ink;
  int font_pixels;
  Alignment alignment;
  std::string_view caption;
};

constexpr ElementDesign label(int left, int top, int width, int height, LabelText text,
                              std::uint32_t fill, bool shown, Varies varies) {
  ElementDesign d;
  d.kind = ElementKind::label;
  d.layer = Layer::surface;
  d.left = left;
  d.top = top;
  d.width = width;
  d.height = height;
  d.ink = text.ink;
  d.fill = fill;
  d.font_pixels = text.font_pixels;
  d.alignment = text.alignment;
  d.caption = text.caption;
  d.shown_at_start = shown;
  d.varies = varies;
  return d;
}

// The key repeats the letter after "&" in the caption; neither is derived from the other, so
// change both together.
constexpr ElementDesign button(int left, int top, int width, std::uint32_t face,
                               std::string_view caption, char key, bool shown) {
  ElementDesign d;
  d.kind = ElementKind::button;
  d.layer = Layer::top;
  d.left = left;
  d.top = top;
  d.width = width;
  d.height = 375;
  d.fill = face;
  d.alignment = Alignment::centred;
  d.caption = caption;
  d.access_key = key;
  d.shown_at_start = shown;
  d.varies = shown_flag;
  return d;
}

// 12 pt, 14.25 pt and 24 pt at 96 dpi.
constexpr int small = 16;
constexpr int medium = 19;
constexpr int large = 32;

// An element not assigned here would keep the defaults, a hidden label of no size, without any
// error. An index outside the table stops the compile, because the result initialises a constexpr
// variable.
constexpr std::array<ElementDesign, element_count> build() {
  std::array<ElementDesign, element_count> t{};
  auto at = [&t](ElementId id) -> ElementDesign& {
    return t[static_cast<std::size_t>(element_slot(id))];
  };
  using namespace element;

  // The enemies' places are a 17 × 5 grid of overlapping boxes, never seen: the level set-up
  // places every enemy before it is shown.
  for (int i = 0; i < enemyslots; ++i) {
    // i / 5 is the column and i % 5 the row, which also picks the image, so enemyimage0 to
    // enemyimage4 must stay consecutive in Picture. Enemy 7 gets column 1, row 2, enemyimage2,
    // left 720 and top 1920. Steps of 600 under a box of 615 make neighbours overlap by one pixel.
    const auto image = static_cast<Picture>(static_cast<int>(Picture::enemyimage0) + i % 5);
    at(Picenemy(i)) = picture(120 + 600 * (i / 5), 720 + 600 * (i % 5), image,
                              {.visible = true, .left = true, .top = true});
  }
  // Only left varies besides visibility: the ship slides sideways and its top stays 7680.
  at(Picown) = picture(4920, 7680, Picture::shipimage, {.visible = true, .left = true});

  // The sides meet at shared corners, from (120, 720) to (10320, 8520), so moving one means
  // changing the ends of its neighbours.
  at(Line1(0)) = line(120, 720, 10320, 720, 1, true, fixed);
  at(Line1(1)) = line(120, 720, 120, 8520, 1, true, fixed);
  at(Line1(2)) = line(10320, 720, 10320, 8520, 1, true, fixed);
  at(Line1(3)) = line(120, 8520, 10320, 8520, 1, true, fixed);
  for (int k = 0; k < shotslots; ++k) {
    const int x = 5160 + 240 * k;
    at(Line2(k)) = line(x, 7320, x, 7560, 3, false, {.visible = true, .ends = true});
  }

  const auto left = Alignment::left;
  const auto centred = Alignment::centred;
  at(Lblotsikko) =
      label(2760, 120, 4455, 495, {cyan, large, centred, "QUARNIX"}, black, true, fixed);
  at(Lblscore1) =
      label(120, 0, 735, 375, {yellow, small, left, "Score:"}, black, false, shown_flag);
  at(Lblscore2) = label(960, 0, 1095, 375, {yellow, small, left, " 0"}, black, false, numbered);
  // The score row reaches down to 375 and this row starts at 240, so they overlap by 9 pixels;
  // surface_order puts the level labels in front.
  at(Lbllevel1) =
      label(120, 240, 735, 375, {green, small, left, "Level:"}, black, false, shown_flag);
  at(Lbllevel2) = label(960, 240, 1095, 375, {green, small, left, ""}, black, false, numbered);
  at(Lblhigh1) =
      label(7800, 240, 1095, 375, {orange, small, left, "Hi-Score:"}, black, false, shown_flag);
  at(Lblhigh2) = label(9000, 240, 1095, 375, {orange, small, left, " 0"}, black, false, numbered);
  // A plain bar: no text, so no ink and no font.
  at(Lblenergy) = label(7800, 120, fullenergy, 135, {0, 0, left, ""}, green, false,
                        {.visible = true, .width = true});
  at(Lblgameover) =
      label(4320, 3840, 1815, 375, {red, medium, centred, "Game over!"}, black, false, shown_flag);
  // The credits fit their boxes in 16 px bold italic text with room to spare: about 116 of
  // 121 pixels and 175 of 185 pixels.
  at(Lblcopy) =
      label(240, 8640, 1815, 375, {green, small, left, "Copyright 2026"}, black, true, fixed);
  at(Lblwritten) = label(7440, 8640, 2775, 375, {green, small, left, "Written in C++ and SDL"},
                         black, true, fixed);

  // The one element of the top layer designed as shown at start.
  at(Cmdstart) = button(4440, 4320, 1575, orange, "&Start", 'S', true);
  at(Cmdnew) = button(3840, 4920, 2775, magenta, "&New game", 'N', false);
  return t;
}

constexpr std::array<ElementDesign, element_count> table = build();

} // namespace

// The window's slot is -1, which matches no entry, hence the rule that id names an element. The
// reference stays valid for the whole run.
const ElementDesign& design(ElementId id) {
  return table[static_cast<std::size_t>(element_slot(id))];
}

} // namespace quarnix
