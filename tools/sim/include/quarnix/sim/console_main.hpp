// The whole program behind quarnix-sim, with its streams handed in so tests can drive it.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "quarnix/sim/script_runner.hpp"

namespace quarnix::sim {

// args are the words after the program's name: none (read stdin) or the script's path.
// Returns the exit status: 0 when every line ran, 2 otherwise.
int console_main(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                 std::ostream& err, ScreenshotAction screenshot);

} // namespace quarnix::sim
