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

// AddressSanitizer keeps freed blocks in a quarantine (256 MiB by default) to catch use after
// free, and the resident set grows until it is full. A small one still catches it, and leaves
// the resident set a check of its own; ASAN_OPTIONS that set quarantine_size_mb overrule it.
#define QUARNIX_QUARANTINE_MIB 16
#define QUARNIX_TEXT(n) #n
#define QUARNIX_NUMBER(n) QUARNIX_TEXT(n)
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=" QUARNIX_NUMBER(QUARNIX_QUARANTINE_MIB);
}

namespace quarnix::stress {
namespace {

constexpr std::int64_t kib = 1024;
constexpr std::int64_t mib = 1024 * kib;
// The storm resizes the window up to 1600 x 1200 pixels, and each size gets a surface of its own:
// whether the largest one is held at the moment of a sample is chance.
constexpr std::int64_t largest_surface = 1600 * 1200 * 4;

// The heap the program holds but for the window's surface, whose size follows the storm's
// resizes: the sanitizer's count of live blocks, which leaves its quarantine out.
std::int64_t held_bytes(WindowRig& rig) {
  const SDL_Surface* surface = SDL_GetWindowSurface(rig.window().sdl_window());
  const std::int64_t shown = surface != nullptr ? std::int64_t{surface->pitch} * surface->h : 0;
  return live_heap_bytes() - shown;
}

TEST(EventStorm, RandomPlatformInputAcrossWholeGames) {
  const std::int64_t target = env_number("QUARNIX_STORM_EVENTS", long_runs() ? 3'000'000 : 300'000);
  const auto seed = static_cast<std::uint64_t>(env_number("QUARNIX_STORM_SEED", 20260101));
  WindowRig rig;
  EventStorm storm(seed);
  const std::int64_t opened = resident_bytes();
  std::int64_t after_first = 0, highest = 0;                  // resident
  std::int64_t held_first = 0, held_most = 0, held_least = 0; // heap but for the surface
  const auto sample = [&] {
    highest = std::max(highest, resident_bytes());
    const std::int64_t held = held_bytes(rig);
    held_most = std::max(held_most, held);
    held_least = std::min(held_least, held);
  };
  rig.on_game_over = [&](Game&) {
    if (rig.tally().games_over == 1) {
      after_first = resident_bytes();
      held_first = held_most = held_least = held_bytes(rig);
    }
  };
  while (storm.counts().events < target) {
    ASSERT_TRUE(storm.step(rig)) << "the window closed with no close request, seed " << seed;
    ASSERT_EQ(rig.fault(), "") << "seed " << seed;
    if (after_first != 0 && rig.tally().passes % 512 == 0) {
      sample();
    }
  }
  sample();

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
            << storm.counts().window_changes << " window changes, " << storm.counts().busy
            << " busy jumps, " << t.passes << " passes, " << minutes << " min of game time, "
            << t.games_started << " games started, " << t.games_over << " ended, top level "
            << t.toplevel << "\n"
            << "storm: resident " << opened / mib << " MiB at the start, " << after_first / mib
            << " MiB after the first game, at most " << highest / mib << " MiB after it ("
            << (highest - after_first) / kib << " KiB more)\n"
            << "storm: heap held but for the window's surface " << held_first / kib
            << " KiB after the first game, then between " << held_least / kib << " and "
            << held_most / kib << " KiB (" << held_most - held_first << " bytes more at most)\n";
  EXPECT_GE(t.games_over, 3) << "the storm should play several whole games";
  ASSERT_GT(after_first, 0);
  // The heap is the exact measure: it wanders by a few KiB as captions come and go, where a
  // leak of a block a pass or a few KiB a game would add megabytes.
  EXPECT_LE(held_most - held_first, 256 * kib) << "the heap grew after the first game";
  // The resident set also sees memory outside the heap; a quarantine not yet full after the
  // first game may still fill, and a larger surface may be held at the moment of a sample.
  EXPECT_LE(highest - after_first, largest_surface + QUARNIX_QUARANTINE_MIB * mib + 4 * mib)
      << "resident memory grew after the first game";
}

} // namespace
} // namespace quarnix::stress
