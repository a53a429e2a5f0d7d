// What a fuzzed script may cost before it is run, so that slow but legal scripts do not pass
// for hangs or memory leaks.
#pragma once

#include <cstdint>
#include <string_view>

#include "quarnix/script/script_line.hpp"

namespace quarnix::fuzz {

// One unit is one command run once (a main tick over 85 enemies takes about 3 us under the
// sanitizers); a dump takes as long as 500 of them, a rand counts one unit per value it queues.
// A script within the budget runs in a few tens of milliseconds under the sanitizers.
inline constexpr std::int64_t script_budget = 10'000;
inline constexpr std::int64_t dump_units = 500;

// The cost of running script line by line up to and including its first line that cannot be
// parsed, since the console stops there. Lines are read with the console's own grammar, so a
// `repeat 10000000 maintick` costs ten million units and a malformed repeat costs one.
std::int64_t script_cost(std::string_view script);

// The cost of one parsed line, its repeats included.
std::int64_t line_cost(const script::ScriptLine& line);

} // namespace quarnix::fuzz
