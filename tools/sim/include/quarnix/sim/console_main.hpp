// The whole program behind quarnix-sim, with its streams handed in so tests can drive it.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "quarnix/script/script_runner.hpp"

namespace quarnix::sim {

// The status of a recording whose final record differs from the one it ends with.
inline constexpr int differs_status = 3;

// args are the words after the program's name: none (read stdin) or the script's path. A
// script whose first line is a recording's is a recording: checked whole before it runs, then
// run, its final record printed and compared with the recording's. Returns the exit status: 0
// when every line ran (and a recording's final record matched), 2 for a script that cannot be
// run or a file that is not a recording this console can play, differs_status for a recording
// whose final record differs.
int console_main(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                 std::ostream& err, script::ScreenshotAction screenshot);

} // namespace quarnix::sim
