// The dump: key order and number form are part of the console's interface.
#include "quarnix/script/record_json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quarnix::script {
namespace {

// The digits and exponent of the shortest decimal that reads back as value (finite, not 0),
// tried from one significant digit up to the 17 that always suffice. Written and read back
// through the C library, which rounds both ways correctly on every platform we build for.
std::string shortest_decimal(double value) {
  char scientific[40];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    if (std::strtod(scientific, nullptr) == value) {
      break;
    }
  }
  // "[-]D.DDDe[+-]XX": the significant digits, and where the point goes among them.
  std::string_view text(scientific);
  std::string out;
  if (text.front() == '-') {
    out.push_back('-');
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  std::string significant;
  for (const char c : text.substr(0, e)) {
    if (c != '.') {
      significant += c;
    }
  }
  const int count = static_cast<int>(significant.size());
  const int point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  // Plain notation for points from 4 places before the first digit to 15 after it, else
  // exponential with a signed exponent of at least two digits.
  // Appended piece by piece: a literal before a temporary string makes GCC 12 at -O2 warn of an
  // overlapping copy inside std::string (-Wrestrict, a false positive of that compiler).
  const auto at = static_cast<std::size_t>(std::max(point, 0));
  if (count <= point && point <= 15) {
    out.append(significant).append(static_cast<std::size_t>(point - count), '0').append(".0");
  } else if (0 < point && point <= 15) {
    out.append(significant, 0, at).append(".").append(significant, at);
  } else if (-4 < point && point <= 0) {
    out.append("0.").append(static_cast<std::size_t>(-point), '0').append(significant);
  } else {
    out.append(significant, 0, 1);
    if (count > 1) {
      out.append(".").append(significant, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", point - 1 < 0 ? '-' : '+',
                  std::abs(point - 1));
    out += exponent;
  }
  return out;
}

// Each value goes under its key in the object being written, or with no key as an item of the
// array being written.
class Writer {
public:
  void open(std::string_view key, char bracket) {
    begin(key);
    text_ += bracket;
    after_value_ = false;
  }
  void close(char bracket) {
    text_ += bracket;
    after_value_ = true;
  }
  void whole(std::string_view key, long long value) {
    begin(key);
    text_ += std::to_string(value);
    after_value_ = true;
  }
  // Positions are whole twips almost always, and read best as plain integers.
  void number(std::string_view key, float value) {
    constexpr float whole_limit = 9007199254740992.0f; // 2^53
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < whole_limit &&
        !(value == 0.0f && std::signbit(value))) {
      whole(key, static_cast<long long>(value));
      return;
    }
    begin(key);
    if (!std::isfinite(value)) {
      text_ += "null";
    } else if (value == 0.0f) {
      text_ += "-0.0";
    } else {
      text_ += shortest_decimal(static_cast<double>(value));
    }
    after_value_ = true;
  }
  void flag(std::string_view key, bool value) {
    begin(key);
    text_ += value ? "true" : "false";
    after_value_ = true;
  }
  // Captions come from the rules and are plain ASCII; quotes, backslashes and control bytes are
  // escaped all the same.
  void string(std::string_view key, std::string_view value) {
    begin(key);
    text_ += '"';
    for (const char c : value) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
        text_ += escaped;
      } else {
        text_ += c;
      }
    }
    text_ += '"';
    after_value_ = true;
  }
  std::string take() { return std::move(text_); }

private:
  void begin(std::string_view key) {
    if (after_value_) {
      text_ += ',';
    }
    if (!key.empty()) {
      text_ += '"';
      text_.append(key);
      text_ += "\":";
    }
  }

  std::string text_;
  bool after_value_ = false;
};

template <typename T, std::size_t N>
void numbers(Writer& w, std::string_view key, const std::array<T, N>& values) {
  w.open(key, '[');
  for (const T value : values) {
    if constexpr (std::is_same_v<T, float>) {
      w.number({}, value);
    } else {
      w.whole({}, value);
    }
  }
  w.close(']');
}

// {"visible":B}, and before it the fields an element has besides.
template <typename Fields>
void element(Writer& w, std::string_view key, bool visible, Fields fields) {
  w.open(key, '{');
  fields();
  w.flag("visible", visible);
  w.close('}');
}

void visible_only(Writer& w, std::string_view key, bool visible) {
  element(w, key, visible, [] {});
}

void number_label(Writer& w, std::string_view key, const NumberLabel& label) {
  element(w, key, label.visible, [&] { w.string("caption", label.caption); });
}

// Reads one value of a line of JSON into fields, depth levels deep at most.
class Reader {
public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool value(const std::string& path, int depth, std::vector<DumpedField>& fields) {
    if (at_end() || depth > max_depth) {
      return false;
    }
    const char c = text_[at_];
    if (c == '{') {
      return members(path, depth, fields);
    }
    if (c == '[') {
      return items(path, depth, fields);
    }
    const std::size_t start = at_;
    if (c == '"') {
      if (!string()) {
        return false;
      }
    } else {
      while (!at_end() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']') {
        ++at_;
      }
      if (at_ == start) {
        return false;
      }
    }
    fields.push_back({path, std::string(text_.substr(start, at_ - start))});
    return true;
  }

  bool at_end() const { return at_ >= text_.size(); }

private:
  static constexpr int max_depth = 3; // the record, its elements, their fields

  static std::string joined(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
  }

  bool take(char c) {
    if (at_end() || text_[at_] != c) {
      return false;
    }
    ++at_;
    return true;
  }

  // A string with its escapes, the quotes included; the reader is at its opening quote.
  bool string() {
    ++at_;
    while (!at_end() && text_[at_] != '"') {
      at_ += text_[at_] == '\\' ? 2 : 1;
    }
    return take('"');
  }

  bool members(const std::string& path, int depth, std::vector<DumpedField>& fields) {
    ++at_;
    if (take('}')) {
      return true;
    }
    do {
      const std::size_t start = at_ + 1;
      if (at_end() || text_[at_] != '"' || !string() || !take(':')) {
        return false;
      }
      const std::string_view name = text_.substr(start, at_ - start - 2);
      if (name.find('\\') != std::string_view::npos ||
          !value(joined(path, name), depth + 1, fields)) {
        return false;
      }
    } while (take(','));
    return take('}');
  }

  bool items(const std::string& path, int depth, std::vector<DumpedField>& fields) {
    ++at_;
    if (take(']')) {
      return true;
    }
    std::size_t index = 0;
    do {
      if (!value(joined(path, std::to_string(index++)), depth + 1, fields)) {
        return false;
      }
    } while (take(','));
    return take(']');
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

} // namespace

std::string dump_line(const Record& r) {
  Writer w;
  w.open({}, '{');
  w.whole("levelindex", r.levelindex);
  w.whole("enemiesleft", r.enemiesleft);
  w.whole("score", r.score);
  w.whole("hiscore", r.hiscore);
  w.whole("energy", r.energy);
  w.whole("fired", r.fired);
  numbers(w, "direction", r.direction);
  numbers(w, "shotx", r.shotx);
  numbers(w, "shoty", r.shoty);
  w.open("Picenemy", '[');
  for (const EnemyBox& enemy : r.Picenemy) {
    element(w, {}, enemy.visible, [&] {
      w.number("left", enemy.left);
      w.number("top", enemy.top);
    });
  }
  w.close(']');
  element(w, "Picown", r.Picown.visible, [&] { w.number("left", r.Picown.left); });
  w.open("Line2", '[');
  for (const ShotLine& line : r.Line2) {
    element(w, {}, line.visible, [&] {
      w.number("x1", line.x1);
      w.number("x2", line.x2);
      w.number("y1", line.y1);
      w.number("y2", line.y2);
    });
  }
  w.close(']');
  const Timer* timers[] = {&r.Tmr1, &r.Tmr2, &r.Tmr3, &r.Tmr4, &r.Tmr5};
  for (std::size_t t = 0; t < std::size(timers); ++t) {
    w.open("Tmr" + std::to_string(t + 1), '{');
    w.flag("enabled", timers[t]->enabled);
    w.close('}');
  }
  number_label(w, "Lbllevel2", r.Lbllevel2);
  number_label(w, "Lblscore2", r.Lblscore2);
  number_label(w, "Lblhigh2", r.Lblhigh2);
  visible_only(w, "Lblscore1", r.Lblscore1.visible);
  visible_only(w, "Lbllevel1", r.Lbllevel1.visible);
  visible_only(w, "Lblhigh1", r.Lblhigh1.visible);
  element(w, "Lblenergy", r.Lblenergy.visible, [&] { w.number("width", r.Lblenergy.width); });
  visible_only(w, "Lblgameover", r.Lblgameover.visible);
  visible_only(w, "Cmdstart", r.Cmdstart.visible);
  visible_only(w, "Cmdnew", r.Cmdnew.visible);
  w.flag("pointerhidden", r.pointerhidden);
  w.close('}');
  return w.take();
}

std::optional<std::vector<DumpedField>> read_dump_line(std::string_view line) {
  std::vector<DumpedField> fields;
  Reader reader(line);
  if (!reader.value("", 0, fields) || !reader.at_end()) {
    return std::nullopt;
  }
  return fields;
}

} // namespace quarnix::script
