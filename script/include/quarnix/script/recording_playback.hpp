// A recording's passes played into the window's game at the pace they were played (or a whole
// number of times faster), with the final record checked at the end.
#pragma once

#include <functional>
#include <optional>

#include "quarnix/rules/queued_random.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/window/core/playback.hpp"

namespace quarnix::script {

inline constexpr int max_replay_speed = 1000;

class RecordingPlayback final : public Playback {
public:
  // random is the game's random source, whose draws are checked at the end; it must outlive
  // the playback. speed from 1 to max_replay_speed.
  RecordingPlayback(Recording recording, int speed, const QueuedRandom& random);

  std::optional<std::chrono::nanoseconds> next_pass() const override;
  void run_pass(Game& game, const std::function<void()>& after_handler) override;

  bool ended() const { return ended_; }
  // Runs once, after the last pass: with the first difference of the final record from the
  // recording's, or with none when they are the same.
  std::function<void(const std::optional<Difference>& difference)> at_end;

private:
  void run(const ScriptLine& line, Game& game, const std::function<void()>& after_handler) const;
  std::int64_t delay_of(std::size_t at) const;

  Recording recording_;
  int speed_;
  const QueuedRandom& random_;
  std::size_t at_ = 0;        // the line of the next pass
  std::int64_t repeated_ = 0; // how many of that line's repeats have run
  std::int64_t due_ms_ = 0;   // when it is due, from the timers' start
  bool ended_ = false;
};

} // namespace quarnix::script
