// The playback's place in the recording: a pass line and how many of its repeats have run.
#include "quarnix/script/recording_playback.hpp"

#include "quarnix/window/core/handlers.hpp"

namespace quarnix::script {

// Plays a checked recording one pass at a time on a clock divided by speed_, which must not be 0.
// next_pass tells when the next pass is due, counted from the start, and run_pass runs it, moves
// the due time on and, after a pass line's last repeat, runs the handlers up to the next pass
// line. The call that runs out of lines compares the result and calls at_end, once.
RecordingPlayback::RecordingPlayback(Recording recording, int speed, const QueuedRandom& random)
    : recording_(std::move(recording)), speed_(speed), random_(random) {
  due_ms_ = recording_.lines.empty() ? 0 : delay_of(0);
}

std::int64_t RecordingPlayback::delay_of(std::size_t at) const {
  return std::get<Pass>(*recording_.lines[at].command).delay_ms;
}

std::optional<std::chrono::nanoseconds> RecordingPlayback::next_pass() const {
  if (ended_) {
    return std::nullopt;
  }
  // The total is divided, not each delay, so rounding does not add up: 100 ms at speed 3 is
  // 33,333,333 ns.
  return std::chrono::nanoseconds{due_ms_ * 1'000'000 / speed_};
}

void RecordingPlayback::run(const ScriptLine& line, Game& game,
                            const std::function<void()>& after_handler) const {
  const Command& command = *line.command;
  if (const auto* pass = std::get_if<Pass>(&command)) {
    for (const TickGroup group : pass->groups) {
      run_group(game, group, after_handler);
    }
  } else if (const auto* tick = std::get_if<Tick>(&command)) {
    for (const TickGroup group : tick->groups) {
      run_group(game, group, after_handler);
    }
  } else if (const auto* move = std::get_if<PointerMove>(&command)) {
    pointermove(game, move->x);
    after_handler();
  } else if (const auto* call = std::get_if<Call>(&command)) {
    call->procedure(game);
    after_handler();
  }
}

void RecordingPlayback::run_pass(Game& game, const std::function<void()>& after_handler) {
  const std::vector<ScriptLine>& lines = recording_.lines;
  if (at_ < lines.size()) {
    run(lines[at_], game, after_handler);
    // With times 3 the first two calls return here, and the third goes on to the handlers that
    // follow.
    if (++repeated_ < lines[at_].times) {
      due_ms_ += delay_of(at_);
      return;
    }
    repeated_ = 0;
    // The rest of the pass: everything up to the next pass line.
    for (++at_; at_ < lines.size() && !std::holds_alternative<Pass>(*lines[at_].command); ++at_) {
      for (std::int64_t n = 0; n < lines[at_].times; ++n) {
        run(lines[at_], game, after_handler);
      }
    }
    if (at_ < lines.size()) {
      due_ms_ += delay_of(at_);
      return;
    }
  }
  if (!ended_) {
    ended_ = true;
    if (at_end) {
      at_end(final_difference(recording_, game.record, random_.draws()));
    }
  }
}

} // namespace quarnix::script
