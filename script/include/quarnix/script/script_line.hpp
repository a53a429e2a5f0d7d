// One script line, parsed and checked whole before any of it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quarnix/rules/game.hpp"
#include "quarnix/script/field_table.hpp"

namespace quarnix::script {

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

// The timers of one 64 Hz grid tick, one bit each (Tmr1 the lowest), run from Tmr1 to Tmr5.
using TickGroup = std::uint8_t;

// The window's loop begins a pass `delay_ms` after the last one began; the pace is a
// recording's, and the console, which runs as fast as it can, takes no notice of it. Then the
// timer ticks of each grid tick that the pass caught up or served before any input.
struct Pass {
  std::int64_t delay_ms;
  std::vector<TickGroup> groups;
};

// The timer ticks of grid ticks served later in a pass, after its input.
struct Tick {
  std::vector<TickGroup> groups;
};

struct Dump {};

struct Draws {};

struct Screenshot {
  std::string path;
};

using Command = std::variant<Call, ShotTick, PointerMove, Rand, SetWhole, SetDecimal, SetFlag, Pass,
                             Tick, Dump, Draws, Screenshot>;

struct ScriptLine {
  // Empty for a blank or comment-only line.
  std::optional<Command> command;
  // How often the command runs: the count of a repeat, otherwise 1.
  std::int64_t times = 1;
};

inline constexpr std::int64_t max_repeat = 10'000'000;
// A day: a pass never waits longer, as the loop wakes for its heartbeat at least every 100 ms.
inline constexpr std::int64_t max_pass_delay_ms = 86'400'000;

// Runs one grid tick's timers on the game, from Tmr1 to Tmr5.
// after_each, where given, runs after each tick.
void run_group(Game& game, TickGroup group, const std::function<void()>& after_each = {});
// The group's word: its timers' numbers in rising order ("15" for Tmr1 and Tmr5).
std::string group_word(TickGroup group);

// The message of a line that cannot be run, without the "line N" prefix.
class LineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The name of the line's command: its first word, or the word after a repeat's count; empty
// for a blank or comment-only line, or a repeat without one.
std::string_view command_word(std::string_view text);

// Throws LineError. `set` paths are resolved through fields, so the command writes to the
// record that the table is bound to.
ScriptLine parse_line(std::string_view text, const FieldTable& fields);

} // namespace quarnix::script
