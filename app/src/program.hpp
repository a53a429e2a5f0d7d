// The program quarnix: its arguments, its start-up errors, and the window run until it closes.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace quarnix {

// args without the program's name: nothing, --help, --version or --scale N. Returns the exit
// status: 0 after the window was closed or after --help and --version, 1 when the game cannot
// start (no display, no font), 2 for any other argument. Every message is one line. A display
// lost while the window is open ends the process from within SdlVideo: status 1 and one line.
int run_program(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

} // namespace quarnix
