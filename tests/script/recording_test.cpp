// A game recorded through the window core replays exactly, in the console and through the
// core's playback at its pace; a file that is not such a recording is refused whole, in one
// line, before anything runs; a recording's file says once that its disk failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "quarnix/rules/constants.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/script/checksum.hpp"
#include "quarnix/script/record_json.hpp"
#include "quarnix/script/recorder.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/script/recording_file.hpp"
#include "quarnix/script/recording_playback.hpp"
#include "quarnix/script/rules_fingerprint.hpp"
#include "quarnix/script/script_runner.hpp"
#include "quarnix/window/core/dispatcher.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "quarnix/window/core/steering.hpp"

namespace quarnix::script::testing {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

struct HandClock final : Clock {
  nanoseconds time{3'000'000'011};
  nanoseconds now() override { return time; }
};

// The middle of an element, in pixels.
InputEvent press_on(ElementId id, bool press) {
  const ElementDesign& d = design(id);
  const int x = (d.left + d.width / 2) / twips_per_pixel,
            y = (d.top + d.height / 2) / twips_per_pixel;
  return press ? InputEvent{MousePressed{MouseButton::primary, x, y}}
               : InputEvent{MouseReleased{MouseButton::primary, x, y}};
}

// A game played through the window core on a hand-driven clock, as a loop with a player would
// run it: passes woken by input at odd moments and by the deadlines between; the player steers
// under the lowest enemy (so that games end), fires, and presses Start and New game with the
// mouse and the keys. Recorded as it goes.
// Tells the recorder everything, and keeps when the last pass that ran a handler began.
struct Tee final : PassObserver {
  explicit Tee(Recorder& to) : recorder(to) {}
  void timers_started(nanoseconds start) override {
    started = start;
    recorder.timers_started(start);
  }
  void pass_begins(nanoseconds now) override {
    begun = now;
    recorder.pass_begins(now);
  }
  void input_handled(HandlerCall handler, float x) override {
    last_pass = begun - started;
    recorder.input_handled(handler, x);
  }
  void tick_handled(TimerId timer, std::int64_t grid) override {
    last_pass = begun - started;
    recorder.tick_handled(timer, grid);
  }
  Recorder& recorder;
  nanoseconds started{}, begun{}, last_pass{};
};

struct Played {
  QueuedRandom random;
  Game game{random};
  HandClock clock;
  std::optional<Dispatcher> core;
  std::optional<Recorder> recorder;
  std::optional<Tee> tee;
  int games_over = 0;

  explicit Played(int passes_to_play) {
    game.loadgame();
    core.emplace(game, clock);
    recorder.emplace(game, random);
    recorder->at_game_over = [this] { ++games_over; };
    tee.emplace(*recorder);
    core->observe(&*tee);
    std::mt19937 dice(28);
    for (int n = 0; n < passes_to_play; ++n) {
      const Record& r = game.record;
      std::vector<InputEvent> events;
      const int roll = static_cast<int>(dice() % 16);
      if (roll < 5) {
        clock.time = std::max(clock.time, core->next_deadline()); // woken by a deadline
      } else {
        clock.time += nanoseconds{dice() % 40'000'000}; // woken by input
        if (r.Cmdstart.visible) {
          events = roll < 10 ? std::vector<InputEvent>{KeyPressed{Key::s}}
                             : std::vector<InputEvent>{press_on(element::Cmdstart, true),
                                                       press_on(element::Cmdstart, false)};
        } else if (r.Cmdnew.visible) {
          events = roll < 10 ? std::vector<InputEvent>{KeyPressed{Key::n}}
                             : std::vector<InputEvent>{press_on(element::Cmdnew, true),
                                                       press_on(element::Cmdnew, false)};
        } else {
          float lowest = -1, under = 0;
          for (int i = 0; i <= r.levelindex; ++i) {
            const EnemyBox& e = r.Picenemy[static_cast<std::size_t>(i)];
            if (e.visible && e.top > lowest) {
              lowest = e.top;
              under = e.left;
            }
          }
          events.push_back(
              PointerMoved{static_cast<int>(under) / twips_per_pixel, steering_span().row});
          if (roll % 3 == 0) {
            events.push_back(MousePressed{MouseButton::primary, 300, 300});
          }
        }
      }
      core->pass(events);
    }
  }

  std::string text() { return recorder->take() + recorder->ending(); }
};

// One game of a few thousand passes for every test here, played once.
const Played& played() {
  static Played game(6000);
  return game;
}
const std::string& recorded() {
  static const std::string text = const_cast<Played&>(played()).text();
  return text;
}

// The recording's final record and draws, as the console's runner plays it.
struct Outcome {
  std::string record;
  std::int64_t draws;
};
Outcome console_play(const Recording& recording) {
  std::ostringstream out;
  Runner runner(out);
  runner.play(recording);
  return {dump_line(runner.game().record), runner.random().draws()};
}

// text with its end line's checksum made right for whatever its lines now are.
std::string resealed(std::string text) {
  const std::size_t end = text.rfind("end ");
  text.resize(end);
  Checksum checksum;
  checksum.add(text);
  return text + "end " + checksum.hex() + "\n";
}

// text with its first line equal to from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? "(" + from + " not found)" : text.replace(at, from.size(), to);
}

TEST(Recording, AGameRecordedThroughTheCoreReplaysExactlyInTheConsole) {
  const Played& game = played();
  ASSERT_GE(game.games_over, 2) << "the played game should reach game overs";
  const Recording recording = read_recording(recorded());
  EXPECT_EQ(recording.final_record, dump_line(game.game.record));
  EXPECT_EQ(recording.draws, game.random.draws());
  const Outcome replayed = console_play(recording);
  EXPECT_EQ(replayed.record, dump_line(game.game.record));
  EXPECT_EQ(replayed.draws, game.random.draws());
  EXPECT_TRUE(final_difference(recording, Record{}, 0));
  // The quiet start screen folds into repeats; every line is the console's or a recording's.
  EXPECT_NE(recorded().find("\nrepeat "), std::string::npos);
  EXPECT_EQ(recorded().rfind(recording_header() + "\nloadgame\npass ", 0), 0u);
}

// The core's playback runs each pass once its recorded time has come (whole milliseconds from
// the timers' start), the input of the passes ignored, and says at the end that it matched.
TEST(Recording, TheCoresPlaybackReplaysItAtItsPaceAndSaysItMatched) {
  for (const int speed : {1, 7}) {
    SCOPED_TRACE(speed);
    QueuedRandom random;
    Game game(random);
    game.loadgame();
    HandClock clock;
    Dispatcher core(game, clock);
    RecordingPlayback playback(read_recording(recorded()), speed, random);
    std::optional<std::optional<Difference>> said;
    playback.at_end = [&](const std::optional<Difference>& d) { said = d; };
    core.play(&playback);
    const nanoseconds start = clock.time;
    const InputEvent ignored[] = {KeyPressed{Key::s}, PointerMoved{10, steering_span().row}};
    // A pass before its time runs nothing.
    ASSERT_GT(*playback.next_pass(), 0ns);
    EXPECT_FALSE(core.pass(ignored));
    EXPECT_TRUE(game.record.Cmdstart.visible);
    while (!playback.ended()) {
      const nanoseconds due = start + *playback.next_pass();
      EXPECT_LE(core.next_deadline(), due);
      clock.time = std::max(clock.time, core.next_deadline());
      core.pass(ignored);
    }
    ASSERT_TRUE(said);
    EXPECT_FALSE(*said) << describe(**said);
    EXPECT_EQ(dump_line(game.record), dump_line(played().game.record));
    EXPECT_EQ(random.draws(), played().random.draws());
    // The game took as long as it was played, within the rounding of each pass's time.
    const nanoseconds played_for = played().tee->last_pass, replayed_for = clock.time - start;
    EXPECT_LT(std::chrono::abs(replayed_for * speed - played_for), 1ms * speed + 1ms);
  }
}

TEST(Recording, LineEndsOfEitherKindAndNoLastLineBreakAreTaken) {
  std::string crlf;
  for (const char c : recorded()) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  std::string unended = recorded();
  unended.pop_back();
  for (const std::string* text : {&crlf, &unended}) {
    EXPECT_EQ(console_play(read_recording(*text)).record, dump_line(played().game.record));
  }
}

struct Refused {
  const char* what;
  std::string text;
  std::string message; // the start of it
};

void PrintTo(const Refused& refused, std::ostream* os) { *os << refused.what; }

std::vector<Refused> refused_recordings() {
  const std::string& good = recorded();
  const std::string header = recording_header();
  const std::size_t second_line = header.size() + 1;
  std::string with_nul = good, with_bell = good, with_utf8 = good;
  with_nul[second_line + 2] = '\0';
  with_bell[second_line + 2] = '\a';
  with_utf8.replace(second_line + 2, 1, "\xc3\xa9");
  std::string edited = good;
  const std::size_t move = edited.find("pointermove ") + 12;
  edited[move] = edited[move] == '9' ? '8' : '9';
  const std::string huge = header + "\n" + std::string(max_recording_bytes, '#') + "\n";
  const std::string final_line_start = "\nfinal ";
  const std::size_t final_at = good.rfind(final_line_start);
  return {
      {"half of it", good.substr(0, good.size() / 2), "is cut short: its last line is not its end"},
      {"all but its end line", good.substr(0, good.rfind("end ")), "is cut short"},
      {"an empty file", "", "is not a Quarnix recording: its first line does not begin with"},
      {"a console script", "loadgame\nstartgame\ndump\n", "is not a Quarnix recording"},
      {"a picture", "\x89PNG\r\n\x1a\n", "is not a recording: line 1 holds the byte 0x89"},
      {"a NUL byte", with_nul, "is not a recording: line 2 holds the byte 0x00"},
      {"a control byte", with_bell, "is not a recording: line 2 holds the byte 0x07"},
      {"a byte outside ASCII", with_utf8, "is not a recording: line 2 holds the byte 0xC3"},
      {"a line too long", header + "\n" + std::string(max_recording_line + 1, 'x') + "\n",
       "is not a recording: line 2 is longer than"},
      {"too large", huge, "is larger than 64 MiB"},
      {"an edited handler", edited, "has been changed since it was recorded"},
      {"another format", replaced(good, "quarnix-recording 1 ", "quarnix-recording 2 "),
       "is a recording of format '2', and this Quarnix reads format 1"},
      {"other rules", replaced(good, rules_fingerprint(), "0123456789abcdef"),
       "was recorded by a Quarnix whose rules differ from this one's (rules 0123456789abcdef"},
      {"another random source", replaced(good, "splitmix64 ", "xorshift64 "),
       "assumes the random source xorshift64 "},
      {"an unreadable first line", replaced(good, " random ", " chance "),
       "has a first line this Quarnix cannot read"},
      // Behind a checksum made right: what the recorder never writes.
      {"a set line", resealed(replaced(good, "\nloadgame\n", "\nloadgame\nset score 5\n")),
       "is not a recording this game can play: line 3: 'set' has no place in a recording"},
      {"a screenshot", resealed(replaced(good, "\nloadgame\n", "\nloadgame\nscreenshot a.png\n")),
       "is not a recording this game can play: line 3: 'screenshot' has no place"},
      {"a line the console refuses",
       resealed(replaced(good, "\nloadgame\n", "\nloadgame\npass 5 51\n")),
       "is not a recording this game can play: line 3: malformed tick group '51'"},
      {"no loadgame first", resealed(replaced(good, "\nloadgame\n", "\nstartgame\n")),
       "is not a recording this game can play: line 2: a recording begins with loadgame"},
      {"a handler before the first pass",
       resealed(replaced(good, "\nloadgame\n", "\nloadgame\nclickfire\n")),
       "is not a recording this game can play: line 3: the handlers of a recording come in "
       "passes"},
      {"a line repeated no time",
       resealed(replaced(good, "\nloadgame\n", "\nloadgame\npass 0\nrepeat 0 tick 1\n")),
       "is not a recording this game can play: line 4: a recording repeats a line once"},
      {"passes of more than a year",
       resealed(replaced(good, "\nloadgame\n", "\nloadgame\nrepeat 400 pass 86400000\n")),
       "is not a recording this game can play: line 3: its passes span more than a year"},
      {"no final record", resealed(good.substr(0, final_at + 1) + "end 0\n"),
       "has no final record before its end line"},
      {"a final record that is none",
       resealed(good.substr(0, final_at) + "\nfinal 5 {\"score\":5}\nend 0\n"),
       "has no final record before its end line"},
  };
}

class RefusedRecording : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedRecording, IsRefusedWholeInOneLine) {
  const Refused& r = GetParam();
  try {
    read_recording(r.text);
    ADD_FAILURE() << "taken";
  } catch (const RecordingError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind(r.message, 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Recording, RefusedRecording, ::testing::ValuesIn(refused_recordings()));

// A final record that differs is named by its first field; the draws where only they differ.
TEST(Recording, TheFirstFieldThatDiffersIsNamed) {
  const Recording recording = read_recording(recorded());
  std::ostringstream out;
  Runner runner(out);
  runner.play(recording);
  Record replayed = runner.game().record;
  const std::int64_t draws = runner.random().draws();
  EXPECT_FALSE(final_difference(recording, replayed, draws));
  const auto draws_differ = final_difference(recording, replayed, draws + 1);
  ASSERT_TRUE(draws_differ);
  EXPECT_EQ(describe(*draws_differ), "at 'draws': recorded " + std::to_string(draws) +
                                         ", replayed " + std::to_string(draws + 1));
  replayed.Picenemy[7].top += 120;
  replayed.pointerhidden = !replayed.pointerhidden;
  const auto differs = final_difference(recording, replayed, draws);
  ASSERT_TRUE(differs);
  EXPECT_EQ(differs->field, "Picenemy.7.top");
  EXPECT_EQ(std::stof(differs->replayed), std::stof(differs->recorded) + 120);
}

// A recording's passes fall due at their delays' sums, divided by the speed.
TEST(Recording, EachPassIsDueAtItsRecordedTimeDividedByTheSpeed) {
  const std::string text = resealed(recording_header() +
                                    "\nloadgame\npass 100 1\nrepeat 2 pass 31 15\ntick 1\n"
                                    "pointermove 4500\npass 0 1\n" +
                                    final_line(Record{}, 0) + "\nend 0\n");
  for (const int speed : {1, 4}) {
    SCOPED_TRACE(speed);
    QueuedRandom random;
    Game game(random);
    game.loadgame();
    RecordingPlayback playback(read_recording(text), speed, random);
    std::vector<nanoseconds> due;
    std::vector<std::int64_t> draws;
    while (const auto next = playback.next_pass()) {
      due.push_back(*next);
      playback.run_pass(game, [] {});
      draws.push_back(random.draws());
    }
    const nanoseconds first = 100ms, second = 131ms, third = 162ms;
    const std::vector<nanoseconds> expected{first / speed, second / speed, third / speed,
                                            third / speed};
    EXPECT_EQ(due, expected);
    // The pass's own ticks, then those after its input, belong to it.
    EXPECT_EQ(draws, (std::vector<std::int64_t>{1, 2, 4, 5}));
    EXPECT_EQ(game.record.Picown.left, 4920.0f); // the ship was hidden: only the clamp ran
  }
}

// A recording that reaches its limit ends there, with the record as it stood then: the game
// plays on unrecorded, and what was recorded is a whole recording that plays as it ends.
TEST(Recording, OneThatReachesItsLimitEndsThereAndPlaysAsItEnds) {
  constexpr std::size_t limit = 80u << 10; // 64 KiB of it kept for the end
  QueuedRandom random;
  Game game(random);
  game.loadgame();
  HandClock clock;
  Dispatcher core(game, clock);
  Recorder recorder(game, random, limit);
  int limits = 0;
  Record stopped;
  std::int64_t draws = 0;
  // The handler that reached the limit has run; the rest of its pass goes unrecorded.
  recorder.at_limit = [&] {
    ++limits;
    stopped = game.record;
    draws = random.draws();
  };
  core.observe(&recorder);
  std::string text;
  for (int n = 0; n < 20000 && limits == 0; ++n) {
    clock.time = std::max(clock.time, core.next_deadline());
    const InputEvent events[] = {PointerMoved{n % 600, steering_span().row}};
    core.pass(n % 2 == 0 ? std::span<const InputEvent>(events) : std::span<const InputEvent>());
    if (n % 500 == 0) {
      text += recorder.take();
    }
  }
  ASSERT_EQ(limits, 1);
  for (int n = 0; n < 200; ++n) { // played on, unrecorded
    clock.time = std::max(clock.time, core.next_deadline());
    core.pass({});
  }
  EXPECT_NE(random.draws(), draws);
  text += recorder.take() + recorder.ending();
  EXPECT_LE(text.size(), limit);
  EXPECT_GT(text.size(), limit - (65u << 10));
  EXPECT_EQ(limits, 1);
  const Outcome replayed = console_play(read_recording(text));
  EXPECT_EQ(replayed.record, dump_line(stopped));
  EXPECT_EQ(replayed.draws, draws);
}

// A disk that fails is said once, the recording going on unwritten, and the end says so.
TEST(RecordingFile, ADiskThatFailsIsSaidOnceAndTheGamePlaysOn) {
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full here";
  }
  QueuedRandom random;
  Game game(random);
  game.loadgame();
  std::ostringstream err;
  RecordingFile file("/dev/full", game, random, err, "quarnix");
  PassObserver& observer = file.observer();
  observer.timers_started(0ns);
  for (int over = 0; over < 2; ++over) {
    observer.pass_begins(1ms);
    game.record.Cmdnew.visible = false;
    observer.tick_handled(TimerId::Tmr1, 1);
    game.record.Cmdnew.visible = true; // a game over
    observer.tick_handled(TimerId::Tmr5, 1);
  }
  EXPECT_EQ(err.str(), "quarnix: cannot write the recording '/dev/full': No space left on "
                       "device; the game plays on, and the recording is lost\n");
  EXPECT_FALSE(file.finish());
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "said more than once";
}

TEST(RecordingFile, ANameThatCannotBeWrittenIsRefusedAtOnce) {
  QueuedRandom random;
  Game game(random);
  std::ostringstream err;
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  for (const auto& [path, reason] : std::vector<std::pair<std::string, std::string>>{
           {(dir / "no_such_folder_28" / "game.qrec").string(), "No such file or directory"},
           {dir.string(), "Is a directory"}}) {
    try {
      RecordingFile file(path, game, random, err, "quarnix");
      ADD_FAILURE() << path << " taken";
    } catch (const RecordingError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot be written: " + reason);
    }
  }
}

} // namespace
} // namespace quarnix::script::testing
