// The recording's lines, built handler by handler.
#include "quarnix/script/recorder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "quarnix/script/recording.hpp"
#include "quarnix/script/script_line.hpp"

namespace quarnix::script {
namespace {

// Room kept below the limit for the lines that end the recording.
constexpr std::size_t ending_room = 64u << 10;

// The pointer's x is whole twips (pixels × 15); any other value is written as the console
// reads it back exactly.
std::string number_word(float x) {
  // The bound keeps the cast within long long. NaN fails the first test and infinity the second,
  // so neither reaches the cast.
  if (std::trunc(x) == x && std::fabs(x) < 1e9f) {
    return std::to_string(static_cast<long long>(x));
  }
  char text[48];
  // Nine significant digits are enough to tell any two floats apart.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(x));
  return text;
}

} // namespace

Recorder::Recorder(const Game& game, const QueuedRandom& random, std::size_t limit)
    : game_(game), random_(random), limit_(limit) {
  emit(recording_header());
  emit("loadgame");
  finish_line();
}

void Recorder::timers_started(std::chrono::nanoseconds start) { start_ = start; }

// Only notes the time. The line is opened by the pass's first handler, so a pass without handlers
// leaves no line and its time goes into the next delay.
void Recorder::pass_begins(std::chrono::nanoseconds now) {
  finish_line();
  pass_at_ = now;
  pass_pending_ = true;
}

void Recorder::open_line() {
  if (!line_.empty()) {
    return;
  }
  if (pass_pending_) {
    pass_pending_ = false;
    // Whole milliseconds from the timers' start, so that rounding never adds up.
    const std::int64_t at_ms =
        (pass_at_ - start_ + std::chrono::microseconds{500}) / std::chrono::milliseconds{1};
    // Passes at 15.6 and 31.3 ms round to 16 and 31, giving delays of 16 and 15. A time earlier
    // than the last pass gives 0.
    const std::int64_t delay =
        std::clamp<std::int64_t>(at_ms - last_pass_ms_, 0, max_pass_delay_ms);
    last_pass_ms_ = at_ms;
    line_ = "pass " + std::to_string(delay);
  } else {
    // Ticks that follow an input in the same pass come here, as the pass line is already closed.
    line_ = "tick";
  }
}

void Recorder::close_group() {
  if (group_ != 0) {
    line_.append(" ").append(group_word(static_cast<TickGroup>(group_)));
    group_ = 0;
  }
}

void Recorder::finish_line() {
  close_group();
  // A bare tick would run nothing, but a pass without groups is kept for its delay.
  if (!line_.empty() && line_ != "tick") {
    emit(std::move(line_));
  }
  line_.clear();
}

void Recorder::emit(std::string line) {
  // Equal lines in a row are only counted; at max_repeat a new count starts.
  if (line == folded_ && folded_times_ < max_repeat) {
    ++folded_times_;
    return;
  }
  flush_folded();
  folded_ = std::move(line);
  folded_times_ = 1;
}

void Recorder::flush_folded() {
  if (folded_times_ == 0) {
    return;
  }
  // Three equal clickfire lines become "repeat 3 clickfire". Hash and size are taken from this
  // folded text, newline included.
  std::string line =
      folded_times_ == 1 ? folded_ : "repeat " + std::to_string(folded_times_) + " " + folded_;
  line += '\n';
  checksum_.add(line);
  written_ += line.size();
  text_ += line;
  folded_times_ = 0;
  folded_.clear();
}

void Recorder::input_handled(HandlerCall handler, float x) {
  if (stopped_record_) {
    return;
  }
  if (pass_pending_) {
    open_line(); // a pass whose first handler is an input: its line holds no ticks
  }
  // Closing the line first keeps earlier ticks ahead of the input in the recording.
  finish_line();
  switch (handler) {
  case HandlerCall::pointermove:
    emit("pointermove " + number_word(x));
    break;
  case HandlerCall::clickfire:
    emit("clickfire");
    break;
  case HandlerCall::startgame:
    emit("startgame");
    break;
  case HandlerCall::newgame:
    emit("newgame");
    break;
  case HandlerCall::none:
    break;
  }
  handled();
}

void Recorder::tick_handled(TimerId timer, std::int64_t grid) {
  if (stopped_record_) {
    return;
  }
  open_line();
  const unsigned bit = 1u << static_cast<int>(timer);
  // A group holds one grid tick's timers in rising order.
  if (group_ != 0 && (grid != group_grid_ || bit <= group_)) {
    close_group();
  }
  if (group_ == 0) {
    group_grid_ = grid;
  }
  group_ |= bit;
  handled();
}

void Recorder::handled() {
  const bool over = game_.record.Cmdnew.visible;
  // Acts only when the button appears, not while it stays visible. Both flushes come before the
  // callback, so that text_ holds everything up to this handler.
  if (over && !game_over_) {
    finish_line();
    flush_folded();
    if (at_game_over) {
      at_game_over();
    }
  }
  game_over_ = over;
  if (written_ + folded_.size() + line_.size() + ending_room > limit_) {
    finish_line();
    flush_folded();
    // The game plays on after the limit, so the record and draws are kept as they were at the last
    // recorded handler, for ending to use.
    stopped_record_ = game_.record;
    stopped_draws_ = random_.draws();
    if (at_limit) {
      at_limit();
    }
  }
}

// The hash and written_ are not reset, so they go on covering the whole recording, not just the
// piece taken.
std::string Recorder::take() { return std::move(text_); }

// Works on copies and changes nothing, so recording can go on afterwards. It adds the pending
// lines in the order flushing would: folded line, then open line with its group.
std::string Recorder::ending() const {
  Checksum checksum = checksum_;
  std::string tail;
  auto add = [&](const std::string& line) {
    tail += line + "\n";
    checksum.add(line + "\n");
  };
  if (folded_times_ > 0) {
    add(folded_times_ == 1 ? folded_ : "repeat " + std::to_string(folded_times_) + " " + folded_);
  }
  std::string open = line_;
  if (group_ != 0) {
    open.append(" ").append(group_word(static_cast<TickGroup>(group_)));
  }
  if (!open.empty() && open != "tick") {
    add(open);
  }
  add(stopped_record_ ? final_line(*stopped_record_, stopped_draws_)
                      : final_line(game_.record, random_.draws()));
  // Added to the tail only, since the line that carries the hash cannot be part of it.
  tail += end_line(checksum.hex()) + "\n";
  return tail;
}

} // namespace quarnix::script
