// Watches the real program from outside, as an X client beside it: how long from starting the
// process to its first frame on the screen; from a pointer motion to the frame that shows the
// ship where the pointer went; and what CPU time and memory the process uses meanwhile. Also
// what a bare 64 Hz wake-up costs on this machine. Run under a display: bench/window/measure.sh.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "proc_usage.hpp"
#include "quarnix/images/images.hpp"
#include "quarnix/window/core/steering.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int ignore_x_error(Display*, XErrorEvent*) { return 0; }

std::vector<long> cardinals(Display* d, Window w, const char* property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 4096, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return values;
}

// The window of process pid: a managed client, or a child of the root without a manager.
std::optional<Window> window_of(Display* d, pid_t pid) {
  std::vector<Window> candidates;
  for (long w : cardinals(d, DefaultRootWindow(d), "_NET_CLIENT_LIST")) {
    candidates.push_back(static_cast<Window>(w));
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
    candidates.insert(candidates.end(), children, children + count);
    XFree(children);
  }
  for (Window w : candidates) {
    const auto pids = cardinals(d, w, "_NET_WM_PID");
    if (!pids.empty() && pids[0] == pid) {
      return w;
    }
  }
  return std::nullopt;
}

std::vector<std::uint32_t> row(Display* d, Window w, int x, int y, int width) {
  std::vector<std::uint32_t> pixels;
  XImage* image = XGetImage(d, w, x, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return pixels;
  }
  for (int i = 0; i < width; ++i) {
    pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, i, 0)) & 0xFFFFFFu);
  }
  XDestroyImage(image);
  return pixels;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void report(const char* what, const std::vector<double>& v) {
  if (v.empty()) {
    std::printf("%s: no samples\n", what);
    return;
  }
  std::printf("%s over %zu runs: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", what,
              v.size(), percentile(v, 0.5), percentile(v, 0.9), percentile(v, 0.99),
              *std::max_element(v.begin(), v.end()));
}

// From fork to the first pixel of the frame's top left corner, yellow, on the screen. Until
// the window exists the probe looks for it every 2 ms; from then on it reads that pixel every
// 250 µs, so a frame is seen at most about a quarter of a millisecond late.
int startup(Display* d, int runs, char** program) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      execvp(program[0], program);
      _exit(127);
    }
    std::optional<double> shown;
    std::optional<Window> w;
    while (!shown && Clock::now() - t0 < 10s) {
      if (!w) {
        w = window_of(d, pid);
      }
      if (w) {
        const auto pixel = row(d, *w, 8, 48, 1);
        if (!pixel.empty() && pixel[0] == 0xFFFF00) {
          shown = ms(Clock::now() - t0);
        }
      }
      if (!shown) {
        std::this_thread::sleep_for(w ? 250us : 2ms);
      }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!shown) {
      std::fprintf(stderr, "window_probe: run %d showed no frame within 10 s\n", run);
      return 1;
    }
    times.push_back(*shown);
    std::this_thread::sleep_for(200ms);
  }
  report("start of the process to the first presented frame", times);
  return 0;
}

// The game must be in play at level 1, where its one enemy is drawn below the ship and never
// hides it. Warps the pointer below the frame, alternately left and right, and times each
// move from just before the warp is sent (the X server turns it into a motion event for the
// game at once) until a read of the screen shows the ship's middle row at the pointer's
// column. The screen is read back to back, each read a round trip to the X server. At a scale
// above 1 the pointer goes to the device pixels of the same designed ones, and the ship's row
// is read there, every pixel scale times.
int latency(Display* d, int samples, pid_t pid, int scale) {
  const auto w = window_of(d, pid);
  if (!w) {
    std::fprintf(stderr, "window_probe: no window of process %d\n", pid);
    return 1;
  }
  const quarnix::Image& ship = quarnix::shipimage();
  const int ship_row = 18; // of the image, at screen row 512 + 18
  std::vector<std::uint32_t> want;
  for (int x = 0; x < ship.width * scale; ++x) {
    want.push_back(ship.at(x / scale, ship_row) & 0xFFFFFFu);
  }
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> pause(3000, 25000); // µs, so moves meet every phase of a tick
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    const int x = i % 2 == 0 ? 150 : 450;
    const auto t0 = Clock::now();
    XWarpPointer(d, None, *w, 0, 0, 0, 0, x * scale, quarnix::steering_span().row * scale);
    XFlush(d);
    bool seen = false;
    while (!seen && Clock::now() - t0 < 1s) {
      seen = row(d, *w, x * scale, (512 + ship_row) * scale, ship.width * scale) == want;
    }
    if (!seen) {
      // The game has ended (its energy gone) or stopped following the pointer.
      std::printf("window_probe: move %d showed no ship at the pointer within 1 s\n", i);
      report("pointer motion sent to the frame showing the ship there", times);
      return 1;
    }
    times.push_back(ms(Clock::now() - t0));
    std::this_thread::sleep_for(std::chrono::microseconds(pause(gen)));
  }
  report("pointer motion sent to the frame showing the ship there", times);
  return 0;
}

// Waits until the window manager manages a newly mapped window. Openbox announces itself on
// the root window a moment before it handles map requests, and a window mapped in between is
// never managed (SDL then waits for ever to see it shown), so a test window is mapped again
// until it is.
int managed(Display* d) {
  const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const auto t0 = Clock::now();
  bool done = false;
  while (!done && Clock::now() - t0 < 10s) {
    XMapWindow(d, probe);
    XFlush(d);
    for (int i = 0; i < 20 && !done; ++i) {
      std::this_thread::sleep_for(10ms);
      for (long w : cardinals(d, DefaultRootWindow(d), "_NET_CLIENT_LIST")) {
        done = done || static_cast<Window>(w) == probe;
      }
    }
  }
  XDestroyWindow(d, probe);
  XSync(d, False);
  if (!done) {
    std::fprintf(stderr, "window_probe: no window manager managed a window within 10 s\n");
    return 1;
  }
  return 0;
}

// What waking on the game's 64 Hz grid costs by itself on this machine: this process sleeps in
// ppoll until each grid tick and does nothing else, so its CPU time is the floor under any
// state that wakes the game on every grid tick, as a shot in flight does. (The Start screen's
// ticks change nothing drawn and do not wake it.)
int wakefloor(double seconds) {
  const auto period = std::chrono::nanoseconds(15'625'000);
  const auto first = quarnix::bench::proc_usage();
  const auto t0 = Clock::now();
  auto next = t0;
  long wakes = 0;
  while (Clock::now() - t0 < std::chrono::duration<double>(seconds)) {
    next += period;
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(next - Clock::now());
    const timespec timeout{0, std::max<long>(0, static_cast<long>(left.count()))};
    ppoll(nullptr, 0, &timeout, nullptr);
    ++wakes;
  }
  const auto last = quarnix::bench::proc_usage();
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("waking %.1f times a second and doing nothing else: %.3f %% of one core, %.1f us a "
              "wake\n",
              static_cast<double>(wakes) / wall,
              quarnix::bench::percent_of_core(first.run_seconds, last.run_seconds, wall),
              1e6 * (last.run_seconds - first.run_seconds) / static_cast<double>(wakes));
  return 0;
}

// The CPU time of all the process's threads over a span of wall time, and its memory.
int usage(double seconds, pid_t pid) {
  const auto first = quarnix::bench::proc_usage(pid);
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const auto last = quarnix::bench::proc_usage(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  if (last.threads == 0) {
    std::fprintf(stderr, "window_probe: process %d has gone\n", pid);
    return 1;
  }
  char cpu[32];
  std::snprintf(cpu, sizeof cpu, "cpu over %.1f s", wall);
  quarnix::bench::print_usage(cpu, "/proc/PID/stat", first, last, wall);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool known = (mode == "wm" && argc == 2) || (mode == "wakefloor" && argc == 3) ||
                     (argc >= 4 && (mode == "startup" || mode == "usage")) ||
                     (mode == "latency" && (argc == 4 || argc == 5));
  if (!known) {
    std::fprintf(stderr, "usage: window_probe wm\n"
                         "       window_probe wakefloor SECONDS\n"
                         "       window_probe startup RUNS PROGRAM [ARG...]\n"
                         "       window_probe latency SAMPLES PID [SCALE]\n"
                         "       window_probe usage SECONDS PID\n");
    return 2;
  }
  if (mode == "usage") {
    return usage(std::atof(argv[2]), std::atoi(argv[3]));
  }
  if (mode == "wakefloor") {
    return wakefloor(std::atof(argv[2]));
  }
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "window_probe: cannot open the display; set DISPLAY\n");
    return 1;
  }
  XSetErrorHandler(ignore_x_error);
  int status = 0;
  if (mode == "wm") {
    status = managed(d);
  } else if (mode == "startup") {
    status = startup(d, std::atoi(argv[2]), argv + 3);
  } else {
    status = latency(d, std::atoi(argv[2]), std::atoi(argv[3]), argc == 5 ? std::atoi(argv[4]) : 1);
  }
  XCloseDisplay(d);
  return status;
}
