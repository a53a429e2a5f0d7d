// Names for every element of the window, and a dense number for tables indexed by element.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace quarnix {

enum class ElementName : std::uint8_t {
  Frmquarnix,
  Picenemy,
  Picown,
  Line1,
  Line2,
  Lblotsikko,
  Lblscore1,
  Lblscore2,
  Lbllevel1,
  Lbllevel2,
  Lblhigh1,
  Lblhigh2,
  Lblenergy,
  Lblgameover,
  Lblcopy,
  Lblwritten,
  Cmdstart,
  Cmdnew,
};

// One element: a name, and for the element arrays its index (enemy slot, frame side, shot slot).
struct ElementId {
  ElementName name = ElementName::Frmquarnix;
  std::uint8_t index = 0;

  friend constexpr bool operator==(ElementId, ElementId) = default;
};

// The elements under their own names: element::Picenemy(3), element::Cmdstart.
namespace element {

inline constexpr ElementId Frmquarnix{ElementName::Frmquarnix};
// i from 0 to 84.
constexpr ElementId Picenemy(int i) {
  return {ElementName::Picenemy, static_cast<std::uint8_t>(i)};
}
inline constexpr ElementId Picown{ElementName::Picown};
// k from 0 to 3: top, left, right, bottom of the frame.
constexpr ElementId Line1(int k) { return {ElementName::Line1, static_cast<std::uint8_t>(k)}; }
// k from 0 to 2: the shot slots.
constexpr ElementId Line2(int k) { return {ElementName::Line2, static_cast<std::uint8_t>(k)}; }
inline constexpr ElementId Lblotsikko{ElementName::Lblotsikko};
inline constexpr ElementId Lblscore1{ElementName::Lblscore1};
inline constexpr ElementId Lblscore2{ElementName::Lblscore2};
inline constexpr ElementId Lbllevel1{ElementName::Lbllevel1};
inline constexpr ElementId Lbllevel2{ElementName::Lbllevel2};
inline constexpr ElementId Lblhigh1{ElementName::Lblhigh1};
inline constexpr ElementId Lblhigh2{ElementName::Lblhigh2};
inline constexpr ElementId Lblenergy{ElementName::Lblenergy};
inline constexpr ElementId Lblgameover{ElementName::Lblgameover};
inline constexpr ElementId Lblcopy{ElementName::Lblcopy};
inline constexpr ElementId Lblwritten{ElementName::Lblwritten};
inline constexpr ElementId Cmdstart{ElementName::Cmdstart};
inline constexpr ElementId Cmdnew{ElementName::Cmdnew};

} // namespace element

// Every element but the window itself.
inline constexpr int element_count = 106;

// 0 to element_count - 1, distinct for every element but the window (for which it is -1), so that
// the drawing code can keep per-element caches in a plain array: enemies 0 to 84, the ship 85,
// frame lines 86 to 89, shot lines 90 to 92, the labels 93 to 103 in the order of ElementName,
// Cmdstart 104, Cmdnew 105.
constexpr int element_slot(ElementId id) {
  constexpr int first_label = 93;
  switch (id.name) {
  case ElementName::Frmquarnix:
    return -1;
  case ElementName::Picenemy:
    return id.index;
  case ElementName::Picown:
    return 85;
  case ElementName::Line1:
    return 86 + id.index;
  case ElementName::Line2:
    return 90 + id.index;
  case ElementName::Cmdstart:
    return 104;
  case ElementName::Cmdnew:
    return 105;
  default:
    return first_label + static_cast<int>(id.name) - static_cast<int>(ElementName::Lblotsikko);
  }
}

// "Picenemy(3)", "Cmdstart": for messages and test output.
std::string element_name(ElementId id);
std::ostream& operator<<(std::ostream& out, ElementId id);

} // namespace quarnix
