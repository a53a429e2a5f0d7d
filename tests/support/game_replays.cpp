// The kept games read and replayed through the script library, as the console does.
#include "game_replays.hpp"

#include <sstream>

#include "child_process.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/script/script_runner.hpp"

namespace quarnix::testing {

// Turns a kept game into a file path, a command line, a time limit and a final record. The limit
// and the record come from reading the recording afresh with the script library at each call, so
// nothing is cached but the list of games.
std::string KeptGame::path() const { return QUARNIX_RECORDINGS_DIR "/" + name + ".qrec"; }

std::vector<std::string> KeptGame::argv(const std::string& program) const {
  std::vector<std::string> args{program, "--replay", path()};
  if (speed != 1) {
    args.insert(args.end(), {"--speed", std::to_string(speed)});
  }
  return args;
}

std::chrono::milliseconds KeptGame::played_for() const {
  std::int64_t ms = 0;
  for (const script::ScriptLine& line : script::read_recording(slurp(path())).lines) {
    if (const auto* pass = std::get_if<script::Pass>(&*line.command)) {
      // One line may stand for several passes: a delay of 20 ms with times 3 adds 60 ms.
      ms += pass->delay_ms * line.times;
    }
  }
  return std::chrono::milliseconds{ms};
}

std::chrono::milliseconds KeptGame::limit() const {
  // With moment_limit at 20 s, 100 s of play at speed 25 gets 4 + 40 = 44 s.
  return played_for() / speed + std::chrono::milliseconds{moment_limit} * 2;
}

Record KeptGame::final_record() const { return replay_in_console(slurp(path())).record; }

const std::vector<KeptGame>& kept_games() {
  static const std::vector<KeptGame> games{{"short", 1}, {"every_event", 25}, {"level85", 25}};
  return games;
}

ConsoleReplay replay_in_console(const std::string& text) {
  ConsoleReplay replay;
  try {
    const script::Recording recording = script::read_recording(text);
    std::ostringstream out;
    script::Runner runner(out);
    const auto d = runner.play(recording);
    replay.record = runner.game().record;
    // A differing end is no error: the record is kept beside its description.
    if (d) {
      replay.difference = script::describe(*d);
    }
  } catch (const script::RecordingError& e) {
    replay.error = e.what();
  }
  return replay;
}

} // namespace quarnix::testing
