// Element names for messages.
#include "quarnix/window/core/element_id.hpp"

#include <array>
#include <ostream>
#include <string_view>

namespace quarnix {

std::string element_name(ElementId id) {
  static constexpr std::array<std::string_view, 18> names = {
      "Frmquarnix", "Picenemy",    "Picown",    "Line1",      "Line2",    "Lblotsikko",
      "Lblscore1",  "Lblscore2",   "Lbllevel1", "Lbllevel2",  "Lblhigh1", "Lblhigh2",
      "Lblenergy",  "Lblgameover", "Lblcopy",   "Lblwritten", "Cmdstart", "Cmdnew"};
  std::string name{names[static_cast<std::size_t>(id.name)]};
  switch (id.name) {
  case ElementName::Picenemy:
  case ElementName::Line1:
  case ElementName::Line2:
    // Appended piece by piece: "(" + std::to_string(...) makes GCC 12 at -O3 warn of an
    // overlapping copy inside std::string (-Wrestrict, a false positive of that compiler).
    name += '(';
    name += std::to_string(id.index);
    name += ')';
    break;
  default:
    break;
  }
  return name;
}

std::ostream& operator<<(std::ostream& out, ElementId id) { return out << element_name(id); }

} // namespace quarnix
