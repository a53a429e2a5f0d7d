// Headings and bounces. The fast form classifies where an enemy stands against the walls and
// looks the answer up in a table that the reference scan itself filled in.
#include "quarnix/rules/bounce.hpp"

#include <array>
#include <limits>

#include "quarnix/rules/constants.hpp"

namespace quarnix {
namespace {

enum class Cmp { eq, lt, gt };

// A rule fires when the code matches and both comparisons hold; next then replaces the code.
struct Rule {
  std::int16_t code;
  float top;
  Cmp top_cmp;
  float left;
  Cmp left_cmp;
  std::int16_t next;
};

// The top coordinate grows downwards, so up is the smaller value, 720, and down the larger, 7920.
constexpr float up = frametop;
constexpr float down = maxtop;
constexpr float right = maxleft;
constexpr float lft = frameleft;

// Per code: the corner, then the wall ahead up or down, then the wall ahead across.
constexpr std::array<Rule, 36> rules{{
    {1, up, Cmp::eq, right, Cmp::eq, 7},    {1, up, Cmp::eq, right, Cmp::lt, 6},
    {1, up, Cmp::gt, right, Cmp::eq, 12},   {2, up, Cmp::eq, right, Cmp::eq, 8},
    {2, up, Cmp::eq, right, Cmp::lt, 5},    {2, up, Cmp::gt, right, Cmp::eq, 11},
    {3, up, Cmp::eq, right, Cmp::eq, 9},    {3, up, Cmp::eq, right, Cmp::lt, 4},
    {3, up, Cmp::gt, right, Cmp::eq, 10},   {4, down, Cmp::eq, right, Cmp::eq, 10},
    {4, down, Cmp::eq, right, Cmp::lt, 3},  {4, down, Cmp::lt, right, Cmp::eq, 9},
    {5, down, Cmp::eq, right, Cmp::eq, 11}, {5, down, Cmp::eq, right, Cmp::lt, 2},
    {5, down, Cmp::lt, right, Cmp::eq, 8},  {6, down, Cmp::eq, right, Cmp::eq, 12},
    {6, down, Cmp::eq, right, Cmp::lt, 1},  {6, down, Cmp::lt, right, Cmp::eq, 7},
    {7, down, Cmp::eq, lft, Cmp::eq, 1},    {7, down, Cmp::eq, lft, Cmp::gt, 12},
    {7, down, Cmp::lt, lft, Cmp::eq, 6},    {8, down, Cmp::eq, lft, Cmp::eq, 2},
    {8, down, Cmp::eq, lft, Cmp::gt, 11},   {8, down, Cmp::lt, lft, Cmp::eq, 5},
    {9, down, Cmp::eq, lft, Cmp::eq, 3},    {9, down, Cmp::eq, lft, Cmp::gt, 10},
    {9, down, Cmp::lt, lft, Cmp::eq, 4},    {10, up, Cmp::eq, lft, Cmp::eq, 4},
    {10, up, Cmp::eq, lft, Cmp::gt, 9},     {10, up, Cmp::gt, lft, Cmp::eq, 3},
    {11, up, Cmp::eq, lft, Cmp::eq, 5},     {11, up, Cmp::eq, lft, Cmp::gt, 8},
    {11, up, Cmp::gt, lft, Cmp::eq, 2},     {12, up, Cmp::eq, lft, Cmp::eq, 6},
    {12, up, Cmp::eq, lft, Cmp::gt, 7},     {12, up, Cmp::gt, lft, Cmp::eq, 1},
}};

// Equality is exact: an enemy one twip past a wall is not on it. With a NaN every comparison is
// false, so no rule fires.
constexpr bool holds(float value, Cmp cmp, float wall) {
  switch (cmp) {
  case Cmp::eq:
    return value == wall;
  case Cmp::lt:
    return value < wall;
  case Cmp::gt:
    return value > wall;
  }
  return false;
}

// The scan goes on after a rule fires, so later rules test the new code, while earlier ones are
// not tried again. Code 1 at left 9720, top 720 becomes 7; the rules for 7 need top 7920 or left
// 120, so fired ends at 1.
constexpr Scan scan(std::int16_t code, float left, float top) {
  Scan result{code, 0};
  for (const Rule& rule : rules) {
    if (result.code == rule.code && holds(top, rule.top_cmp, rule.top) &&
        holds(left, rule.left_cmp, rule.left)) {
      result.code = rule.next;
      ++result.fired;
    }
  }
  return result;
}

// Every rule compares only with 720, 7920, 120 and 9720, so six classes of each coordinate
// decide every rule: below the low wall, on it, between, on the high wall, above it, and NaN.
constexpr int classes = 6;

// Needs low < high. For tops, 720 is class 1, 4000 class 2 and 7920 class 3; a NaN fails all five
// tests and falls through to 5.
constexpr int classify(float value, float low, float high) {
  if (value < low) {
    return 0;
  }
  if (value == low) {
    return 1;
  }
  if (value < high) {
    return 2;
  }
  if (value == high) {
    return 3;
  }
  if (value > high) {
    return 4;
  }
  return 5;
}

// One value for each class, in the order of classify's numbers; the table would be filled wrongly
// if the two orders differed. For tops these are 719, 720, 4320, 7920, 7921 and NaN.
constexpr std::array<float, classes> sample(float low, float high) {
  return {low - 1.0f, low,         (low + high) / 2.0f,
          high,       high + 1.0f, std::numeric_limits<float>::quiet_NaN()};
}

using Table = std::array<std::array<std::array<std::int8_t, classes>, classes>, 13>;

constexpr Table make_table() {
  Table table{};
  const auto tops = sample(frametop, maxtop);
  const auto lefts = sample(frameleft, maxleft);
  for (std::int16_t code = 0; code <= 12; ++code) {
    for (int t = 0; t < classes; ++t) {
      for (int l = 0; l < classes; ++l) {
        // The table is indexed by top before left, whereas scan takes left before top. Results
        // stay within 0 to 12, so eight bits are enough.
        table[static_cast<std::size_t>(code)][static_cast<std::size_t>(t)]
             [static_cast<std::size_t>(l)] = static_cast<std::int8_t>(
                 scan(code, lefts[static_cast<std::size_t>(l)], tops[static_cast<std::size_t>(t)])
                     .code);
      }
    }
  }
  return table;
}

// Built at compile time from the rules, so an edited rule reaches the fast form by itself. A rule
// that compared with some other wall value would also need new classes and samples.
constexpr Table table = make_table();

} // namespace

Scan bounce_scan(std::int16_t code, float left, float top) { return scan(code, left, top); }

std::int16_t detail::bounce_on_wall(std::int16_t code, float left, float top) {
  // No rule has such a code, so returning it unchanged agrees with the scan. It also keeps the
  // index within the table's 13 rows, as a negative code would turn into a huge one.
  if (code < 1 || code > 12) {
    return code;
  }
  // Code 5 at top 7920, left 4920 gives classes 3 and 2, and the entry there is 2: the step (240,
  // 240) turns into (240, -240), back up from the lower wall.
  const int t = classify(top, frametop, maxtop);
  const int l = classify(left, frameleft, maxleft);
  return table[static_cast<std::size_t>(code)][static_cast<std::size_t>(t)]
              [static_cast<std::size_t>(l)];
}

} // namespace quarnix
