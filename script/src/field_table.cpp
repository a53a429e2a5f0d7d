// The path table, spelled out in the order of the dump.
#include "quarnix/script/field_table.hpp"

#include <limits>

namespace quarnix::script {
namespace {

// Ties dotted paths such as Picenemy.3.left to typed entries that point into one Record, and looks
// them up. The constructor fills the table through small lambdas, one for each kind of entry, and
// find then only reads it. The entries hold addresses inside the Record, so it must stay in place
// and outlive the use of the table.
constexpr std::int16_t int16_low = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t int16_high = std::numeric_limits<std::int16_t>::max();

// Indexes count from 0 and are not padded: shotx and 2 give shotx.2.
std::string indexed(std::string_view name, std::size_t index) {
  return std::string(name) + "." + std::to_string(index);
}

// Takes the result of indexed as owner for array elements: Line2.1 and x1 give Line2.1.x1.
std::string member(std::string_view owner, std::string_view name) {
  return std::string(owner) + "." + std::string(name);
}

} // namespace

FieldTable::FieldTable(Record& r) {
  // Carries the full range of the 16-bit target, -32768 to 32767, as its bounds; a field with a
  // narrower range has to be added directly, as levelindex is.
  auto whole = [this](std::string path, std::int16_t& target) {
    fields_.emplace(std::move(path), WholeField{&target, int16_low, int16_high});
  };
  auto decimal = [this](std::string path, float& target) {
    fields_.emplace(std::move(path), DecimalField{&target});
  };
  auto flag = [this](std::string path, bool& target) {
    fields_.emplace(std::move(path), FlagField{&target});
  };
  // A caption entry holds no address, so its path is found but gives nothing to write through.
  auto caption = [this](std::string path) { fields_.emplace(std::move(path), CaptionField{}); };

  // Every pass over the enemies runs up to levelindex, so it must stay a valid slot.
  fields_.emplace("levelindex", WholeField{&r.levelindex, 0, maxlevelindex});
  whole("enemiesleft", r.enemiesleft);
  whole("score", r.score);
  whole("hiscore", r.hiscore);
  whole("energy", r.energy);
  whole("fired", r.fired);
  // The loops take their bounds from the record's own arrays, so each element gets a path and an
  // index past the end is simply not found.
  for (std::size_t i = 0; i < r.direction.size(); ++i) {
    whole(indexed("direction", i), r.direction[i]);
  }
  for (std::size_t k = 0; k < r.shotx.size(); ++k) {
    decimal(indexed("shotx", k), r.shotx[k]);
  }
  for (std::size_t k = 0; k < r.shoty.size(); ++k) {
    whole(indexed("shoty", k), r.shoty[k]);
  }
  for (std::size_t i = 0; i < r.Picenemy.size(); ++i) {
    const std::string slot = indexed("Picenemy", i);
    decimal(member(slot, "left"), r.Picenemy[i].left);
    decimal(member(slot, "top"), r.Picenemy[i].top);
    flag(member(slot, "visible"), r.Picenemy[i].visible);
  }
  decimal("Picown.left", r.Picown.left);
  flag("Picown.visible", r.Picown.visible);
  for (std::size_t k = 0; k < r.Line2.size(); ++k) {
    const std::string slot = indexed("Line2", k);
    decimal(member(slot, "x1"), r.Line2[k].x1);
    decimal(member(slot, "x2"), r.Line2[k].x2);
    decimal(member(slot, "y1"), r.Line2[k].y1);
    decimal(member(slot, "y2"), r.Line2[k].y2);
    flag(member(slot, "visible"), r.Line2[k].visible);
  }
  flag("Tmr1.enabled", r.Tmr1.enabled);
  flag("Tmr2.enabled", r.Tmr2.enabled);
  flag("Tmr3.enabled", r.Tmr3.enabled);
  flag("Tmr4.enabled", r.Tmr4.enabled);
  flag("Tmr5.enabled", r.Tmr5.enabled);
  caption("Lbllevel2.caption");
  flag("Lbllevel2.visible", r.Lbllevel2.visible);
  caption("Lblscore2.caption");
  flag("Lblscore2.visible", r.Lblscore2.visible);
  caption("Lblhigh2.caption");
  flag("Lblhigh2.visible", r.Lblhigh2.visible);
  flag("Lblscore1.visible", r.Lblscore1.visible);
  flag("Lbllevel1.visible", r.Lbllevel1.visible);
  flag("Lblhigh1.visible", r.Lblhigh1.visible);
  decimal("Lblenergy.width", r.Lblenergy.width);
  flag("Lblenergy.visible", r.Lblenergy.visible);
  flag("Lblgameover.visible", r.Lblgameover.visible);
  flag("Cmdstart.visible", r.Cmdstart.visible);
  flag("Cmdnew.visible", r.Cmdnew.visible);
  flag("pointerhidden", r.pointerhidden);
}

// Returns null for an unknown path. The pointer leads into the table itself, so it must not be
// kept longer than the table.
const Field* FieldTable::find(std::string_view path) const {
  const auto found = fields_.find(path);
  return found == fields_.end() ? nullptr : &found->second;
}

} // namespace quarnix::script
