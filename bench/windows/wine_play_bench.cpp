// The Windows build's running window, for Wine's figures: the game's own window and loop at the
// Start screen or at level 85 kept at its heaviest, measured for SECONDS after two seconds to
// settle: the timers' ticks a second and maintick's (every second tick of the 64 Hz grid),
// passes and frames a second, the input that reached SDL, and the
// process's CPU time and memory as Windows reports them. The input comes from outside, through
// the X server (bench/windows/measure_wine.sh moves the pointer and clicks with xdotool).
// Usage: wine_play_bench start|level85 SECONDS
#include <SDL.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "game_states.hpp"
#include "heaviest_level.hpp"
#include "input_count.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/game_window.hpp"

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// User and kernel time of all the process's threads, in seconds.
double cpu_seconds() {
  FILETIME created, exited, kernel, user;
  if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) == 0) {
    return 0;
  }
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           1e7; // 100 ns units
  };
  return seconds(kernel) + seconds(user);
}

int play(bool heaviest, double seconds) {
  quarnix::Fonts fonts;
  quarnix::DefaultRandom random;
  quarnix::Game game(random);
  quarnix::SteadyClock clock;
  quarnix::WindowSetup setup;
  if (heaviest) {
    setup.after_load = quarnix::testing::level85;
  }
  quarnix::GameWindow window(game, clock, fonts, quarnix::this_desktop(), setup);
  quarnix::Record& r = game.record;
  quarnix::bench::HeaviestLevel level;
  quarnix::bench::InputCount input;
  SDL_AddEventWatch(quarnix::bench::count_input, &input);

  const auto warm = Steady::now() + 2s;
  const auto end = warm + std::chrono::duration<double>(seconds);
  bool measuring = false;
  double cpu0 = 0;
  quarnix::bench::InputCount input0;
  auto started = warm;
  long presents0 = 0, passes = 0, timer_ticks = 0, main_ticks = 0, enemies = 0;
  while (!window.closed()) {
    const auto now = Steady::now();
    if (!measuring && now >= warm) {
      measuring = true;
      cpu0 = cpu_seconds();
      started = Steady::now();
      presents0 = window.presents();
      input0 = input;
    }
    if (now >= end) {
      break;
    }
    if (heaviest) {
      level.keep(r);
    }
    window.step();
    if (measuring) {
      ++passes;
      // Every timer's ticks, those slept through and served at the start of the pass too:
      // 96 a second while Tmr1 (every grid tick) and Tmr5 (every second one) are enabled.
      const auto& served = window.core().last_served();
      timer_ticks += static_cast<long>(served.size()) + window.core().last_caught_up();
      main_ticks += std::count(served.begin(), served.end(), quarnix::TimerId::Tmr5);
      for (const auto& enemy : r.Picenemy) {
        enemies += enemy.visible ? 1 : 0;
      }
    }
  }
  const double cpu = cpu_seconds() - cpu0;
  const double wall = std::chrono::duration<double>(Steady::now() - started).count();
  SDL_DelEventWatch(quarnix::bench::count_input, &input);
  if (window.closed() || passes == 0) {
    throw std::runtime_error("the window was closed before the measurement ended");
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  const auto per_second = [&](long n) { return static_cast<double>(n) / wall; };
  std::printf("wine_play_bench: %.1f s at %s: %.1f enemies on average; timer ticks %.2f/s, "
              "maintick %.2f times/s; %.1f passes/s, %.1f frames/s; input through the X server "
              "%.1f motions/s, %.1f clicks/s; score %d\n",
              wall, heaviest ? "level 85" : "the Start screen",
              static_cast<double>(enemies) / static_cast<double>(passes), per_second(timer_ticks),
              per_second(main_ticks), per_second(passes), per_second(window.presents() - presents0),
              per_second(input.motions - input0.motions),
              per_second(input.presses - input0.presses), r.score);
  std::printf("cpu: %.3f %% of one core (GetProcessTimes); working set %.1f MB, peak %.1f MB\n",
              100.0 * cpu / wall, static_cast<double>(memory.WorkingSetSize) / 1048576.0,
              static_cast<double>(memory.PeakWorkingSetSize) / 1048576.0);
  std::fflush(stdout);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const std::string what = argc == 3 ? argv[1] : "";
  const double seconds = argc == 3 ? std::atof(argv[2]) : 0;
  if ((what != "start" && what != "level85") || seconds <= 0) {
    std::fprintf(stderr, "usage: wine_play_bench start|level85 SECONDS\n");
    return 2;
  }
  try {
    return play(what == "level85", seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wine_play_bench: %s\n", e.what());
    return 1;
  }
}
