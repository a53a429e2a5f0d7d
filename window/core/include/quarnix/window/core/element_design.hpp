// The designed window: every element's kind, layer, place, colours, font and caption.
#pragma once

#include <cstdint>
#include <string_view>

#include "quarnix/rules/constants.hpp"
#include "quarnix/window/core/element_id.hpp"

namespace quarnix {

// The window itself. Sizes in twips unless the name says pixels.
inline constexpr std::string_view window_caption = "Quarnix";
inline constexpr int inner_width = 10455;
inline constexpr int inner_height = 9120;
inline constexpr int inner_width_pixels = inner_width / twips_per_pixel;   // 697
inline constexpr int inner_height_pixels = inner_height / twips_per_pixel; // 608
inline constexpr std::uint32_t window_background = 0x000000;

// Every label font is this family, bold (weight 700) and italic.
inline constexpr std::string_view label_font_family = "Arial";

enum class ElementKind : std::uint8_t { label, line, picture, button };

// Surface: labels and lines on the background. Top: picture boxes and buttons, over all of it.
enum class Layer : std::uint8_t { surface, top };

enum class Alignment : std::uint8_t { left, centred };

enum class Picture : std::uint8_t {
  none,
  enemyimage0,
  enemyimage1,
  enemyimage2,
  enemyimage3,
  enemyimage4,
  shipimage,
};

// What the record decides about an element while the program runs; everything else keeps its
// designed value for the life of the window.
struct Varies {
  bool visible = false;
  bool left = false;
  bool top = false;
  bool ends = false;  // a shot line's x1, x2, y1 and y2
  bool width = false; // the energy bar's width
  bool caption = false;
};

struct ElementDesign {
  ElementKind kind = ElementKind::label;
  Layer layer = Layer::surface;
  // Boxes (labels, pictures, buttons), in twips; zero for lines.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Lines, in twips; zero for boxes.
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int line_pixels = 0; // a line's width: 1 or 3 pixels, centred on the segment
  // 0xRRGGBB. Ink is a label's text or a line's colour; fill is a label's background or a
  // button's face. Unused where the kind has no such colour.
  std::uint32_t ink = 0;
  std::uint32_t fill = 0;
  // Label font size: 16, 19 or 32 pixels (12, 14.25 and 24 points at 96 dpi). Zero where no
  // label text is drawn: the energy bar, and the buttons, which use the desktop's own font.
  int font_pixels = 0;
  Alignment alignment = Alignment::left;
  // The caption at start; a button's caption marks its access letter with "&".
  std::string_view caption;
  char access_key = 0; // 'S' or 'N' for the buttons, 0 elsewhere
  Picture picture = Picture::none;
  bool shown_at_start = false;
  Varies varies;
};

// The designed element; id must name an element, not the window.
const ElementDesign& design(ElementId id);

} // namespace quarnix
