// One script line, parsed and checked whole before any of it runs.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quarnix/rules/game.hpp"
#include "quarnix/sim/field_table.hpp"

namespace quarnix::sim {

// A procedure or handler without arguments.
struct Call {
  void (*procedure)(Game&);
};

struct ShotTick {
  int slot;
};

struct PointerMove {
  float x;
};

struct Rand {
  std::vector<double> values;
};

struct SetWhole {
  std::int16_t* target;
  std::int16_t value;
};

struct SetDecimal {
  float* target;
  float value;
};

struct SetFlag {
  bool* target;
  bool value;
};

struct Dump {};

struct Draws {};

struct Screenshot {
  std::string path;
};

using Command = std::variant<Call, ShotTick, PointerMove, Rand, SetWhole, SetDecimal, SetFlag, Dump,
                             Draws, Screenshot>;

struct ScriptLine {
  // Empty for a blank or comment-only line.
  std::optional<Command> command;
  // How often the command runs: the count of a repeat, otherwise 1.
  std::int64_t times = 1;
};

inline constexpr std::int64_t max_repeat = 10'000'000;

// The message of a line that cannot be run, without the "line N" prefix.
class LineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Throws LineError. `set` paths are resolved through fields, so the command writes to the
// record that the table is bound to.
ScriptLine parse_line(std::string_view text, const FieldTable& fields);

} // namespace quarnix::sim
