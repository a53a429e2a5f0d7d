// Running checked lines against the one game.
#include "quarnix/script/script_runner.hpp"

#include <istream>
#include <ostream>

#include "quarnix/script/record_json.hpp"
#include "quarnix/window/core/handlers.hpp"

namespace quarnix::script {
namespace {

// Runs script lines and whole recordings against the one game that Runner owns. run_script passes
// text line by line to run_line, which parses it, checks it against the console's state, runs it
// as often as asked and returns an error message or an empty string. play takes a recording that
// has already been checked, so it runs the lines directly and compares the result. Overloaded
// joins the lambdas in Runner::run into one visitor, and std::visit then compiles only if every
// kind of command is handled.
template <typename... Ts> struct Overloaded : Ts... {
  using Ts::operator()...; // each lambda's call operator, for std::visit
};
template <typename... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

// game_ is given random_, and fields_ is given the record inside game_, so set commands write
// straight into the game being run.
Runner::Runner(std::ostream& out, ScreenshotAction screenshot)
    : game_(random_), fields_(game_.record), out_(out), screenshot_(std::move(screenshot)) {}

// The checks that depend on the console's state rather than on the line's words.
void Runner::check(const Command& command, std::int64_t times) const {
  if (const auto* rand = std::get_if<Rand>(&command)) {
    // times is at most 10^7 and a line cannot hold 10^12 values, so the product fits.
    const auto adding = times * static_cast<std::int64_t>(rand->values.size());
    // Counts what the whole line would add before any value is pushed: three repeats of two values
    // add 6. A line over the limit thus adds nothing.
    if (static_cast<std::int64_t>(random_.queued()) + adding > max_queued) {
      throw LineError("rand would leave more than " + std::to_string(max_queued) +
                      " values waiting");
    }
  }
  if (std::holds_alternative<Screenshot>(command) && !screenshot_) {
    // The canvas is not built into this console yet.
    throw LineError("screenshot is not available in this build");
  }
}

void Runner::run(const Command& command) {
  std::visit(Overloaded{
                 [this](const Call& call) { call.procedure(game_); },
                 [this](const ShotTick& tick) { game_.shottick(tick.slot); },
                 [this](const PointerMove& move) { pointermove(game_, move.x); },
                 [this](const Rand& rand) {
                   for (const double value : rand.values) {
                     random_.push(value);
                   }
                 },
                 [](const SetWhole& set) { *set.target = set.value; },
                 [](const SetDecimal& set) { *set.target = set.value; },
                 [](const SetFlag& set) { *set.target = set.value; },
                 [this](const Pass& pass) {
                   for (const TickGroup group : pass.groups) {
                     run_group(game_, group);
                   }
                 },
                 [this](const Tick& tick) {
                   for (const TickGroup group : tick.groups) {
                     run_group(game_, group);
                   }
                 },
                 [this](const Dump&) { out_ << dump_line(game_.record) << '\n'; },
                 [this](const Draws&) { out_ << "{\"draws\":" << random_.draws() << "}\n"; },
                 [this](const Screenshot& shot) {
                   // check has already refused the command if no action is set. An error text
                   // becomes a LineError, which ends the remaining repeats.
                   const std::string error = screenshot_(game_.record, shot.path);
                   if (!error.empty()) {
                     throw LineError(error);
                   }
                 },
             },
             command);
}

std::string Runner::run_line(std::string_view text) {
  try {
    const ScriptLine line = parse_line(text, fields_);
    if (!line.command) {
      return {};
    }
    // Done once for all repeats. An error during a later repeat leaves the effects of the earlier
    // ones in place.
    check(*line.command, line.times);
    for (std::int64_t n = 0; n < line.times; ++n) {
      run(*line.command);
    }
    return {};
  } catch (const LineError& error) {
    return error.what();
  }
}

void Runner::run_checked(const ScriptLine& line) {
  if (line.command) {
    for (std::int64_t n = 0; n < line.times; ++n) {
      run(*line.command);
    }
  }
}

// loadgame is called here because a Recording does not store it. The delays of the passes are
// ignored, so the game runs through without waiting.
std::optional<Difference> Runner::play(const Recording& recording) {
  game_.loadgame();
  for (const ScriptLine& line : recording.lines) {
    run_checked(line);
  }
  return final_difference(recording, game_.record, random_.draws());
}

void Runner::flush() { out_.flush(); }

// already_read is the number of lines consumed earlier, so the first one read here is reported as
// already_read + 1. Returns 2 at the first failing line, with the rest unread, and 0 at the end of
// the input.
int run_script(Runner& runner, std::istream& in, std::ostream& err, std::int64_t already_read) {
  std::string text;
  std::int64_t number = already_read;
  while (std::getline(in, text)) {
    ++number;
    const std::string error = runner.run_line(text);
    if (!error.empty()) {
      // The output is flushed before the error is written, so that results of earlier lines come
      // out ahead of the message.
      runner.flush();
      err << "quarnix-sim: line " << number << ": " << error << '\n';
      err.flush();
      return 2;
    }
  }
  runner.flush();
  return 0;
}

} // namespace quarnix::script
