// Time of recording a game and of replaying one: the recorder's work for a pass of play at level
// 85 (the ticks of a grid tick, a motion and a click), and the kept game to level 85 checked and
// replayed whole, as quarnix-sim runs it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "quarnix/rules/queued_random.hpp"
#include "quarnix/script/recorder.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/script/rules_fingerprint.hpp"
#include "quarnix/script/script_runner.hpp"
#include "states.hpp"

namespace quarnix::bench {
namespace {

using std::chrono::nanoseconds;

// A pass of level 85 with shots flying, as the window tells the recorder of it: every grid tick
// Tmr1 and a shot's timer, every other one Tmr5; a motion every third pass, a click every
// third. The lines are taken every thousand passes, as a game over would take them.
void record_pass(benchmark::State& state) {
  QueuedRandom random;
  Game game(random);
  full_flight(game);
  script::Recorder recorder(game, random);
  recorder.timers_started(nanoseconds{0});
  std::int64_t grid = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    recorder.pass_begins(nanoseconds{grid * 15'625'000});
    recorder.tick_handled(TimerId::Tmr1, grid);
    if (grid % 3 == 0) {
      recorder.input_handled(HandlerCall::pointermove, 4500.0f + static_cast<float>(grid % 7) * 15);
    } else if (grid % 3 == 1) {
      recorder.input_handled(HandlerCall::clickfire, 0.0f);
    }
    recorder.tick_handled(TimerId::Tmr2, grid);
    if (grid % 2 == 1) {
      recorder.tick_handled(TimerId::Tmr5, grid);
    }
    if (++grid % 1000 == 0) {
      bytes += recorder.take().size();
    }
  }
  state.counters["bytes_per_pass"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(record_pass);

// The kept game to level 85, read, checked and replayed to its final record's check.
void replay_level85(benchmark::State& state) {
  std::ifstream file(QUARNIX_RECORDINGS_DIR "/level85.qrec", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  static_cast<void>(script::rules_fingerprint()); // once per process, as in the console
  for (auto _ : state) {
    const script::Recording recording = script::read_recording(text);
    std::ostringstream out;
    script::Runner runner(out);
    if (runner.play(recording)) {
      state.SkipWithError("the kept game does not end as recorded");
    }
  }
}
BENCHMARK(replay_level85)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quarnix::bench
BENCHMARK_MAIN();
