// Makes N calls of one procedure from a benchmark state; callgrind counts the instructions.
// Usage: rules_calls maintick|shottick|seuraavataso N
#include <cstdio>
#include <cstdlib>
#include <string>

#include "quarnix/rules/random_source.hpp"
#include "states.hpp"

using namespace quarnix;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rules_calls maintick|shottick|seuraavataso N\n");
    return 2;
  }
  const std::string what = argv[1];
  const long n = std::strtol(argv[2], nullptr, 10);
  DefaultRandom random;
  Game game(random);
  if (what == "maintick") {
    bench::full_flight(game);
    for (long i = 0; i < n; ++i) {
      game.maintick();
    }
  } else if (what == "shottick") {
    bench::three_shots(game);
    for (long i = 0; i < n; ++i) {
      const int k = static_cast<int>(i % 3);
      bench::keep_flying(game.record, k);
      game.shottick(k);
    }
  } else if (what == "seuraavataso") {
    bench::full_flight(game);
    for (long i = 0; i < n; ++i) {
      game.seuraavataso();
    }
  } else {
    std::fprintf(stderr, "rules_calls: unknown procedure '%s'\n", what.c_str());
    return 2;
  }
  // Every state is meant to run without a contact or a hit.
  if (game.record.energy != fullenergy || game.record.score != 0) {
    std::fprintf(stderr, "rules_calls: the state changed under the benchmark\n");
    return 1;
  }
  return 0;
}
