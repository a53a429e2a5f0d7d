// Time per call of the hot procedures of the rules.
#include <benchmark/benchmark.h>

#include "quarnix/rules/queued_random.hpp"
#include "states.hpp"

namespace quarnix::bench {
namespace {

// Calls procedure over and over on level 85 in full flight; the game is left as the calls left it.
template <class Procedure>
void on_full_flight(benchmark::State& state, Game& game, Procedure procedure) {
  full_flight(game);
  for (auto _ : state) {
    procedure(game);
    benchmark::DoNotOptimize(game.record.Picenemy);
  }
}

void maintick85(benchmark::State& state) {
  DefaultRandom random;
  Game game(random);
  on_full_flight(state, game, [](Game& g) { g.maintick(); });
  if (game.record.Lblgameover.visible || game.record.energy != fullenergy) {
    state.SkipWithError("an enemy touched the ship");
  }
}
BENCHMARK(maintick85);

void shottick_3x85(benchmark::State& state) {
  DefaultRandom random;
  Game game(random);
  three_shots(game);
  int k = 0;
  for (auto _ : state) {
    keep_flying(game.record, k);
    game.shottick(k);
    k = k == 2 ? 0 : k + 1;
    benchmark::DoNotOptimize(game.record.Line2);
  }
  if (game.record.score != 0) {
    state.SkipWithError("a shot hit");
  }
}
BENCHMARK(shottick_3x85);

void seuraavataso84(benchmark::State& state) {
  DefaultRandom random;
  Game game(random);
  on_full_flight(state, game, [](Game& g) { g.seuraavataso(); });
}
BENCHMARK(seuraavataso84);

} // namespace
} // namespace quarnix::bench

BENCHMARK_MAIN();
