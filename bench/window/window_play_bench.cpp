// The running window at level 85 with shots flying all the time: the game's own window and
// loop, started from such a record, played by a child process that moves the pointer and
// clicks through the X server, as a mouse would. Prints the CPU time and memory of the game's
// process alone. The window takes the desktop's scale (Xft.dpi), and the player moves and
// clicks at the device pixels of the same designed ones. With a file named, the game is
// recorded into it as quarnix --record does, for the recording's cost beside the game's. Run
// under an X display: bench/window/measure.sh.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "game_states.hpp"
#include "heaviest_level.hpp"
#include "input_count.hpp"
#include "proc_usage.hpp"
#include "quarnix/rules/game.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/script/recording_file.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/core/steering.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/game_window.hpp"

namespace {

using namespace std::chrono_literals;
using quarnix::Game;
using Steady = std::chrono::steady_clock;

// The player's pace: a mouse moved steadily reports about 100 times a second (the second
// argument changes that, 0 keeps the pointer still); a click every 50 ms keeps a shot in flight
// most of the time.
constexpr double motion_rate = 100;
constexpr auto click_period = 50ms;
// Below the frame and above the credits, where the pointer is over the bare window: every
// motion reaches the ship and every click fires.
const int pointer_y = quarnix::steering_span().row;

void click(Display* d, Window w, int x, int y, int type) {
  XEvent e{};
  e.xbutton.type = type;
  e.xbutton.display = d;
  e.xbutton.window = w;
  e.xbutton.root = DefaultRootWindow(d);
  e.xbutton.time = CurrentTime;
  e.xbutton.x = x;
  e.xbutton.y = y;
  e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
  e.xbutton.button = Button1;
  e.xbutton.same_screen = True;
  XSendEvent(d, w, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
}

// What the game tells its player: its window, and the device pixels of a designed one.
struct Shown {
  unsigned long window = 0;
  int scale = 1;
};

// The child: reads the game's window from the pipe, then moves and clicks until the pipe is
// closed. Pointer motion is a real warp of the X pointer; clicks are button events sent to
// the window (the core X protocol cannot press a button otherwise).
int player(int pipe, double motions) {
  Shown shown;
  if (read(pipe, &shown, sizeof shown) != static_cast<ssize_t>(sizeof shown)) {
    return 0; // the game did not start; it says why
  }
  const unsigned long id = shown.window;
  const int s = shown.scale;
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "window_play_bench: the player cannot open the display\n");
    return 1;
  }
  const auto w = static_cast<Window>(id);
  // No motion at all: the pointer stays where it is put first, and only the clicks come.
  const bool moving = motions > 0;
  const auto motion_period = std::chrono::duration_cast<Steady::duration>(
      std::chrono::duration<double>(moving ? 1.0 / motions : 3600.0));
  // About 200 pixels a second across the window and back, whatever the rate.
  const int step = moving ? std::max(1, static_cast<int>(200.0 / motions + 0.5)) : 0;
  int x = 100, dx = step;
  XWarpPointer(d, None, w, 0, 0, 0, 0, x * s, pointer_y * s);
  auto next_motion = Steady::now() + (moving ? Steady::duration{} : motion_period);
  auto next_click = Steady::now();
  for (;;) {
    const auto now = Steady::now();
    if (now >= next_motion) {
      next_motion += motion_period;
      x += dx;
      if (x < 60 || x > 620) {
        dx = -dx;
      }
      XWarpPointer(d, None, w, 0, 0, 0, 0, x * s, pointer_y * s);
    }
    if (now >= next_click) {
      next_click += click_period;
      click(d, w, x * s, pointer_y * s, ButtonPress);
      click(d, w, x * s, pointer_y * s, ButtonRelease);
    }
    XFlush(d);
    const auto wait = std::min(next_motion, next_click) - Steady::now();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
    const timespec timeout{ns > 0 ? ns / 1'000'000'000 : 0, ns > 0 ? ns % 1'000'000'000 : 0};
    pollfd p{pipe, POLLIN, 0};
    if (ppoll(&p, 1, &timeout, nullptr) > 0) {
      break; // closed: the measurement is over
    }
  }
  XCloseDisplay(d);
  return 0;
}

unsigned long x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    throw std::runtime_error("the window is not on an X11 display; run it under Xvfb or X");
  }
  return info.info.x11.window;
}

int play(double seconds, int pipe, const char* recording) {
  quarnix::Fonts fonts;
  quarnix::DefaultRandom plain;
  quarnix::QueuedRandom counted; // as the program's, when it records
  Game game(recording != nullptr ? static_cast<quarnix::RandomSource&>(counted) : plain);
  std::optional<quarnix::script::RecordingFile> file;
  quarnix::WindowSetup setup{quarnix::testing::level85};
  if (recording != nullptr) {
    file.emplace(recording, game, counted, std::cerr, "window_play_bench");
    setup.observer = &file->observer();
  }
  quarnix::SteadyClock clock;
  quarnix::GameWindow window(game, clock, fonts, quarnix::this_desktop(), setup);
  quarnix::Record& r = game.record;
  quarnix::bench::HeaviestLevel heaviest;
  // Counted as SDL queues it, so the figures show what reached the game.
  quarnix::bench::InputCount input;
  SDL_AddEventWatch(quarnix::bench::count_input, &input);
  const Shown shown{x11_window(window.sdl_window()), window.scale()};
  if (write(pipe, &shown, sizeof shown) != static_cast<ssize_t>(sizeof shown)) {
    throw std::runtime_error("cannot start the player");
  }

  const auto warm = Steady::now() + 2s;
  const auto end = warm + std::chrono::duration<double>(seconds);
  bool measuring = false;
  quarnix::bench::ProcUsage first;
  quarnix::bench::InputCount input0;
  auto started = warm;
  long presents0 = 0, passes = 0, busy = 0, flying = 0, enemies = 0;
  while (!window.closed()) {
    const auto now = Steady::now();
    if (!measuring && now >= warm) {
      measuring = true;
      first = quarnix::bench::proc_usage();
      started = Steady::now();
      presents0 = window.presents();
      input0 = input;
    }
    if (now >= end) {
      break;
    }
    heaviest.keep(r);
    window.step();
    if (measuring) {
      ++passes;
      const int shots =
          (r.Tmr2.enabled ? 1 : 0) + (r.Tmr3.enabled ? 1 : 0) + (r.Tmr4.enabled ? 1 : 0);
      busy += shots;
      flying += shots > 0 ? 1 : 0;
      for (const auto& enemy : r.Picenemy) {
        enemies += enemy.visible ? 1 : 0;
      }
    }
  }
  const quarnix::bench::ProcUsage last = quarnix::bench::proc_usage();
  const double wall = std::chrono::duration<double>(Steady::now() - started).count();
  SDL_DelEventWatch(quarnix::bench::count_input, &input);
  if (window.closed() || passes == 0) {
    throw std::runtime_error("the window was closed before the measurement ended");
  }
  const auto per_pass = [&](long n) {
    return static_cast<double>(n) / static_cast<double>(passes);
  };
  const auto per_second = [&](long n) { return static_cast<double>(n) / wall; };
  std::printf(
      "window_play_bench: %.1f s at level %d, scale %d: %.1f enemies and %.2f shots in flight on "
      "average, a shot in flight in %.0f %% of the passes; input through the X server "
      "%.1f motions/s and %.1f clicks/s; %.1f frames/s, %.1f passes/s; score %d\n",
      wall, r.levelindex + 1, window.scale(), per_pass(enemies), per_pass(busy),
      100.0 * per_pass(flying), per_second(input.motions - input0.motions),
      per_second(input.presses - input0.presses), per_second(window.presents() - presents0),
      per_second(passes), r.score);
  quarnix::bench::print_usage("cpu", "/proc/self/stat", first, last, wall);
  if (file) {
    if (!file->finish()) {
      return 1;
    }
    std::printf("recorded into %s: %ju bytes\n", recording,
                static_cast<std::uintmax_t>(std::filesystem::file_size(recording)));
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  const double motions = argc > 2 ? std::atof(argv[2]) : motion_rate;
  const char* recording = argc > 3 ? argv[3] : nullptr;
  if (argc > 4 || seconds <= 0 || motions < 0 || motions > 1000) {
    std::fprintf(stderr, "usage: window_play_bench [SECONDS [MOTIONS_PER_SECOND, 0 for none "
                         "[RECORDING_FILE]]]\n");
    return 2;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("window_play_bench: pipe");
    return 1;
  }
  // The player is forked before SDL starts, so the child holds nothing of SDL's.
  const pid_t child = fork();
  if (child < 0) {
    std::perror("window_play_bench: fork");
    return 1;
  }
  if (child == 0) {
    close(fds[1]);
    _exit(player(fds[0], motions));
  }
  close(fds[0]);
  int status = 1;
  try {
    status = play(seconds, fds[1], recording);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "window_play_bench: %s\n", e.what());
  }
  close(fds[1]); // tells the player to stop
  waitpid(child, nullptr, 0);
  return status;
}
