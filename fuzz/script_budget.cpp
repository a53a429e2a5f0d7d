// Costing a script with the console's own line grammar, against a scratch record.
#include "script_budget.hpp"

#include <bit>
#include <variant>

#include "quarnix/rules/record.hpp"
#include "quarnix/script/field_table.hpp"
#include "quarnix/script/script_line.hpp"

namespace quarnix::fuzz {
namespace {

// A grid tick's group runs one handler a timer.
std::int64_t ticks_of(const std::vector<script::TickGroup>& groups) {
  std::int64_t ticks = 0;
  for (const script::TickGroup group : groups) {
    ticks += std::popcount(static_cast<unsigned>(group));
  }
  return ticks;
}

std::int64_t units_of(const script::Command& command) {
  if (const auto* rand = std::get_if<script::Rand>(&command)) {
    return static_cast<std::int64_t>(rand->values.size());
  }
  if (const auto* pass = std::get_if<script::Pass>(&command)) {
    return 1 + ticks_of(pass->groups);
  }
  if (const auto* tick = std::get_if<script::Tick>(&command)) {
    return 1 + ticks_of(tick->groups);
  }
  if (std::holds_alternative<script::Dump>(command)) {
    return dump_units;
  }
  return 1;
}

} // namespace

std::int64_t line_cost(const script::ScriptLine& line) {
  // times is at most 10^7 and units at most a line's length, so this cannot overflow.
  return line.command ? line.times * units_of(*line.command) : 0;
}

std::int64_t script_cost(std::string_view script) {
  // Parsing binds `set` paths to this record; nothing parsed here is ever run. Built once, as
  // building the table costs more than most scripts.
  static Record scratch;
  static const script::FieldTable fields(scratch);
  std::int64_t cost = 0;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    try {
      cost += line_cost(script::parse_line(line, fields));
    } catch (const script::LineError&) {
      return cost + 1;
    }
  }
  return cost;
}

} // namespace quarnix::fuzz
