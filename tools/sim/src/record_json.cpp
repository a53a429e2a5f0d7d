// The dump: key order and number form are part of the console's interface.
#include "quarnix/sim/record_json.hpp"

#include <cmath>

namespace quarnix::sim {
namespace {

using Json = nlohmann::ordered_json;

// Positions are whole twips almost always, and read best as plain integers. Any other value
// goes out as the double that equals the float, so that reading it back gives the same float.
Json number(float value) {
  constexpr float whole_limit = 9007199254740992.0f; // 2^53
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < whole_limit &&
      !(value == 0.0f && std::signbit(value))) {
    return static_cast<std::int64_t>(value);
  }
  return static_cast<double>(value);
}

template <typename T, std::size_t N> Json numbers(const std::array<T, N>& values) {
  Json list = Json::array();
  for (const T value : values) {
    if constexpr (std::is_same_v<T, float>) {
      list.push_back(number(value));
    } else {
      list.push_back(value);
    }
  }
  return list;
}

Json visible_only(bool visible) { return Json{{"visible", visible}}; }

Json enabled(const Timer& timer) { return Json{{"enabled", timer.enabled}}; }

Json number_label(const NumberLabel& label) {
  return Json{{"caption", label.caption}, {"visible", label.visible}};
}

} // namespace

Json record_json(const Record& r) {
  Json json;
  json["levelindex"] = r.levelindex;
  json["enemiesleft"] = r.enemiesleft;
  json["score"] = r.score;
  json["hiscore"] = r.hiscore;
  json["energy"] = r.energy;
  json["fired"] = r.fired;
  json["direction"] = numbers(r.direction);
  json["shotx"] = numbers(r.shotx);
  json["shoty"] = numbers(r.shoty);
  Json enemies = Json::array();
  for (const EnemyBox& enemy : r.Picenemy) {
    enemies.push_back(
        Json{{"left", number(enemy.left)}, {"top", number(enemy.top)}, {"visible", enemy.visible}});
  }
  json["Picenemy"] = std::move(enemies);
  json["Picown"] = Json{{"left", number(r.Picown.left)}, {"visible", r.Picown.visible}};
  Json lines = Json::array();
  for (const ShotLine& line : r.Line2) {
    lines.push_back(Json{{"x1", number(line.x1)},
                         {"x2", number(line.x2)},
                         {"y1", number(line.y1)},
                         {"y2", number(line.y2)},
                         {"visible", line.visible}});
  }
  json["Line2"] = std::move(lines);
  json["Tmr1"] = enabled(r.Tmr1);
  json["Tmr2"] = enabled(r.Tmr2);
  json["Tmr3"] = enabled(r.Tmr3);
  json["Tmr4"] = enabled(r.Tmr4);
  json["Tmr5"] = enabled(r.Tmr5);
  json["Lbllevel2"] = number_label(r.Lbllevel2);
  json["Lblscore2"] = number_label(r.Lblscore2);
  json["Lblhigh2"] = number_label(r.Lblhigh2);
  json["Lblscore1"] = visible_only(r.Lblscore1.visible);
  json["Lbllevel1"] = visible_only(r.Lbllevel1.visible);
  json["Lblhigh1"] = visible_only(r.Lblhigh1.visible);
  json["Lblenergy"] = Json{{"width", number(r.Lblenergy.width)}, {"visible", r.Lblenergy.visible}};
  json["Lblgameover"] = visible_only(r.Lblgameover.visible);
  json["Cmdstart"] = visible_only(r.Cmdstart.visible);
  json["Cmdnew"] = visible_only(r.Cmdnew.visible);
  json["pointerhidden"] = r.pointerhidden;
  return json;
}

// Captions come from the rules and are plain ASCII; replacing bad bytes keeps dump from throwing.
std::string dump_line(const Record& record) {
  return record_json(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace quarnix::sim
