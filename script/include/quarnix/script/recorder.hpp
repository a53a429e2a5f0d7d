// Writes the window's game as it is played, as a recording's lines: every pass of the loop that
// runs a handler, with its pace, and every handler in its order.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/script/checksum.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/window/core/pass_observer.hpp"

namespace quarnix::script {

// A pass that runs no handler is left out, its time added to the next one's delay. A pass's
// ticks before its first input go on its own line, each grid tick's timers one word; input's
// handlers and the ticks after them follow on lines of their own; a line the same as the last
// is folded into a repeat. Everything goes into memory, nothing to a file: the caller takes the
// lines when it suits the game (at a game over) and ends the recording when the window closes.
class Recorder final : public PassObserver {
public:
  // The game is the window's, which has run loadgame, and random its random source, whose draws
  // the final record gives. Both must outlive the recorder. The recording ends itself before it
  // grows past limit bytes (more than 64 KiB; a test gives less than max_recording_bytes).
  Recorder(const Game& game, const QueuedRandom& random, std::size_t limit = max_recording_bytes);

  void timers_started(std::chrono::nanoseconds start) override;
  void pass_begins(std::chrono::nanoseconds now) override;
  void input_handled(HandlerCall handler, float x) override;
  void tick_handled(TimerId timer, std::int64_t grid) override;

  // The lines finished since the last take, which the checksum already covers.
  std::string take();
  // What ends the recording if it ended now: the lines not finished yet, the final record and
  // the end line. The recording goes on after.
  std::string ending() const;

  // Runs after the handler that ended a game, once every line up to it is finished.
  std::function<void()> at_game_over;
  // Runs once when the recording reaches its limit: it ends with the handler that reached it,
  // and what follows is not recorded.
  std::function<void()> at_limit;

private:
  void open_line(); // the pass's own line, or a tick line after its input
  void close_group();
  void finish_line();
  void emit(std::string line);
  void flush_folded();
  void handled();

  const Game& game_;
  const QueuedRandom& random_;
  std::size_t limit_;
  Checksum checksum_;
  std::string text_;        // finished lines not taken yet
  std::size_t written_ = 0; // every finished line's bytes, taken or not
  std::string folded_;      // the last line emitted, not yet finished: it may repeat
  std::int64_t folded_times_ = 0;
  std::string line_;   // the line being built, with its groups so far
  unsigned group_ = 0; // the grid tick's timers being gathered, one bit each
  std::int64_t group_grid_ = 0;
  std::chrono::nanoseconds start_{0};
  std::chrono::nanoseconds pass_at_{0};
  std::int64_t last_pass_ms_ = 0;
  bool pass_pending_ = false; // a pass has begun and has not run a handler yet
  bool game_over_ = false;
  // Once full: the game as it stood at the last handler recorded.
  std::optional<Record> stopped_record_;
  std::int64_t stopped_draws_ = 0;
};

} // namespace quarnix::script
