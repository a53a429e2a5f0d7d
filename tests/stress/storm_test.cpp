// Hundreds of thousands of random platform events against the real window loop on a fake clock:
// the record keeps its invariants after every pass through several whole games, only the close
// request at the end stops the loop, and memory stays put once the first game is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "event_storm.hpp"
#include "resident_memory.hpp"
#include "stress_options.hpp"
#include "window_rig.hpp"

// A small quarantine still catches use after free, and fills within the first game, so that
// resident memory after it shows growth of our own rather than the sanitizer's 256 MiB filling.
// ASAN_OPTIONS in the environment still has the last word.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace quarnix::stress {
namespace {

constexpr std::int64_t mib = 1024 * 1024;
// The storm resizes the window up to 1600 x 1200 pixels, and each size gets a surface of its own:
// whether the largest one is held at the moment of a sample is chance.
constexpr std::int64_t largestsurface = 1600 * 1200 * 4;

TEST(EventStorm, RandomPlatformInputAcrossWholeGames) {
  const std::int64_t target = envnumber("QUARNIX_STORM_EVENTS", longruns() ? 3'000'000 : 300'000);
  const auto seed = static_cast<std::uint64_t>(envnumber("QUARNIX_STORM_SEED", 20260101));
  WindowRig rig;
  EventStorm storm(seed);
  const std::int64_t opened = residentbytes();
  std::int64_t afterfirst = 0;
  std::int64_t highest = 0;
  rig.ongameover = [&](Game&) {
    if (rig.tally().gamesover == 1) {
      afterfirst = residentbytes();
    }
  };
  while (storm.counts().events < target) {
    ASSERT_TRUE(storm.step(rig)) << "the window closed with no close request, seed " << seed;
    ASSERT_EQ(rig.fault(), "") << "seed " << seed;
    if (afterfirst != 0 && rig.tally().passes % 512 == 0) {
      highest = std::max(highest, residentbytes());
    }
  }
  highest = std::max(highest, residentbytes());

  // Only now the close request: the loop runs no further pass.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  rig.push(close);
  EXPECT_FALSE(rig.step());
  EXPECT_TRUE(rig.window().closed());

  const Tally& t = rig.tally();
  const double minutes = std::chrono::duration<double>(rig.played()).count() / 60.0;
  std::cout << "storm: seed " << seed << ", " << storm.counts().events << " events, "
            << storm.counts().windowchanges << " window changes, " << storm.counts().busy
            << " busy jumps, " << t.passes << " passes, " << minutes << " min of game time, "
            << t.gamesstarted << " games started, " << t.gamesover << " ended, top level "
            << t.toplevel << "\n"
            << "storm: resident " << opened / mib << " MiB at the start, " << afterfirst / mib
            << " MiB after the first game, at most " << highest / mib << " MiB after it ("
            << (highest - afterfirst) / 1024 << " KiB more)\n";
  EXPECT_GE(t.gamesover, 3) << "the storm should play several whole games";
  ASSERT_GT(afterfirst, 0);
  EXPECT_LE(highest - afterfirst, largestsurface + 4 * mib)
      << "resident memory grew after the first game";
}

} // namespace
} // namespace quarnix::stress
