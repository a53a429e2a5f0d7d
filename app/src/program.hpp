// The program quarnix: its arguments, its start-up errors, and the window run until it closes.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "quarnix/window/platform/game_window.hpp"

namespace quarnix {

// What the arguments ask for.
struct ProgramOptions {
  int scale = 0; // the desktop's
  std::optional<std::string> record;
  std::optional<std::string> replay;
  int speed = 1;
};

// The status of a replay whose final record differs from the recording's, as quarnix-sim's.
inline constexpr int replay_differs_status = 3;

// args without the program's name: nothing, --help or --version alone, or any of --scale N,
// --record FILE, --replay FILE and --speed N (with --replay), each once. Returns the exit
// status: 0 after the window was closed or after --help and --version, 1 when the game cannot
// start (no display, no font) or its recording could not all be written, 2 for any other
// argument, a recording that cannot be written or one that cannot be played,
// replay_differs_status when a replay ended otherwise than recorded. Every message is one line.
// A display lost while the window is open ends the process from within SdlVideo: status 1 and
// one line. extra's hooks are a test's, for a game played by a program rather than a player.
int run_program(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                const WindowSetup& extra = {});

} // namespace quarnix
