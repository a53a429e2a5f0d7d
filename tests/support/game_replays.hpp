// The games kept in tests/recordings/, as the window tests replay them, and a recording
// replayed by the console's library.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "quarnix/rules/record.hpp"

namespace quarnix::testing {

// What the program prints once a replay ends as it was recorded (a line of text, which
// Windows ends with "\r\n").
inline const std::string replay_matched =
    "quarnix: the replay has ended, and its final record matches the recording's\n";

struct KeptGame {
  std::string name;
  // The short game is replayed at the pace it was played; the long ones faster, so that the
  // tests take seconds.
  int speed = 1;

  std::string path() const;
  // The program replaying it: program --replay PATH [--speed N].
  std::vector<std::string> argv(const std::string& program) const;
  // How long it was played: its passes' delays added up.
  std::chrono::milliseconds played_for() const;
  // How long its replay may take on a busy machine.
  std::chrono::milliseconds limit() const;
  // Its final record, as the console replays it.
  Record final_record() const;
};

const std::vector<KeptGame>& kept_games();

struct ConsoleReplay {
  std::string error;      // why the recording cannot be played; empty when it can
  std::string difference; // where its final record differs from the recording's; empty if not
  Record record;          // the final record replayed
};
ConsoleReplay replay_in_console(const std::string& text);

} // namespace quarnix::testing
