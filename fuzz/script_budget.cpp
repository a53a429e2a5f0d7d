// Costing a script with the console's own line grammar, against a scratch record.
#include "script_budget.hpp"

#include <variant>

#include "quarnix/rules/record.hpp"
#include "quarnix/sim/field_table.hpp"
#include "quarnix/sim/script_line.hpp"

namespace quarnix::fuzz {
namespace {

std::int64_t units_of(const sim::Command& command) {
  if (const auto* rand = std::get_if<sim::Rand>(&command)) {
    return static_cast<std::int64_t>(rand->values.size());
  }
  if (std::holds_alternative<sim::Dump>(command)) {
    return dump_units;
  }
  return 1;
}

} // namespace

std::int64_t script_cost(std::string_view script) {
  // Parsing binds `set` paths to this record; nothing parsed here is ever run. Built once, as
  // building the table costs more than most scripts.
  static Record scratch;
  static const sim::FieldTable fields(scratch);
  std::int64_t cost = 0;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    try {
      const sim::ScriptLine parsed = sim::parse_line(line, fields);
      if (parsed.command) {
        // times is at most 10^7 and units at most a line's length, so this cannot overflow.
        cost += parsed.times * units_of(*parsed.command);
      }
    } catch (const sim::LineError&) {
      return cost + 1;
    }
  }
  return cost;
}

} // namespace quarnix::fuzz
