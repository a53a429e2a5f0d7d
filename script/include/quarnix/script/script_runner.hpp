// The console's state: one game, its queued random source, and the output of the script.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/script/field_table.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/script/script_line.hpp"

namespace quarnix::script {

// Renders the record into a PNG at path; returns an error message, or an empty string when the
// file was written. The drawing lives with the window, so the program hands it in.
using ScreenshotAction = std::function<std::string(const Record& record, const std::string& path)>;

// More queued values than any script needs, and few enough that a repeated rand cannot
// exhaust memory.
inline constexpr std::int64_t max_queued = 10'000'000;

class Runner {
public:
  // Without a screenshot action every screenshot line is an error.
  explicit Runner(std::ostream& out, ScreenshotAction screenshot = {});
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs one line whole, or nothing of it: returns an empty string when it ran, otherwise
  // the error message and the record, the random source and the output are as before.
  // Only a screenshot that fails to be written can stop a repeat part-way.
  std::string run_line(std::string_view text);

  // Runs a line that parse_line has read and that needs no further check (a recording's).
  void run_checked(const ScriptLine& line);
  // Plays a recording from the start: loadgame, which the window runs itself, then its lines;
  // where its final record is not the recording's, the first field that differs.
  std::optional<Difference> play(const Recording& recording);

  void flush();

  const Game& game() const { return game_; }
  const QueuedRandom& random() const { return random_; }

private:
  void check(const Command& command, std::int64_t times) const;
  void run(const Command& command);

  QueuedRandom random_;
  Game game_;
  FieldTable fields_;
  std::ostream& out_;
  ScreenshotAction screenshot_;
};

// Runs every line of in, stopping at the first that cannot be run; such a line is reported
// on err as "quarnix-sim: line N: MESSAGE" after out has been flushed, its number counted after
// the lines already read. Returns the exit status.
int run_script(Runner& runner, std::istream& in, std::ostream& err, std::int64_t already_read = 0);

} // namespace quarnix::script
