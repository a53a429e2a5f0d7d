// The program quarnix on a Wayland desktop with no X server of its own: Debian's weston, shown
// through its X11 output in a private Xvfb, so that its screen can be read.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "real_window.hpp"

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;

constexpr int outputwidth = 900, outputheight = 700;

// A weston compositor on the session's X server, its socket in a runtime folder of its own.
class Weston {
public:
  static std::string unavailable() {
    return onpath("weston") ? ""
                            : "weston is not installed: the Wayland test needs the package "
                              "weston (./test installs it)";
  }

  explicit Weston(XSession& x) : x_(x) {
    char folder[] = "/tmp/quarnix-wayland-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      throw std::runtime_error("cannot make a runtime folder for weston");
    }
    runtime_ = folder;
    // No on-screen keyboard: nothing here types text, and it would be one more client.
    std::ofstream(runtime_ + "/weston.ini") << "[core]\nshell=desktop-shell.so\n"
                                            << "[input-method]\npath=\n";
    auto env = x.env();
    env["XDG_RUNTIME_DIR"] = runtime_;
    weston_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"weston", "--backend=x11-backend.so", "--socket=quarnix-test",
                                 "--width=" + std::to_string(outputwidth),
                                 "--height=" + std::to_string(outputheight),
                                 "--config=" + runtime_ + "/weston.ini"},
        env);
    const auto output = x.windowwhere(
        [&](Window w) { return x.windowclass(w).second == "Weston Compositor"; }, 10s);
    if (!output ||
        !waitfor([&] { return std::filesystem::exists(runtime_ + "/quarnix-test"); }, 10s)) {
      throw std::runtime_error("weston did not start: " + weston_->err());
    }
    output_ = *output;
  }

  ~Weston() {
    weston_.reset();
    std::filesystem::remove_all(runtime_);
  }

  // The environment of a program on this Wayland display alone.
  std::map<std::string, std::optional<std::string>> env() const {
    return {{"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", "quarnix-test"},
            {"XDG_RUNTIME_DIR", runtime_},
            {"SDL_VIDEODRIVER", std::nullopt},
            // The Wayland stack (SDL's Wayland code, libdecor, Mesa's drivers, unloaded before
            // the report and so without names) keeps allocations to the end. The program's own
            // are checked under X11 and SDL's dummy driver by the other tests.
            {"ASAN_OPTIONS", "detect_leaks=0"}};
  }

  Window output() const { return output_; }
  Pixels grab() const { return x_.grab(output_); }

private:
  XSession& x_;
  std::string runtime_;
  std::unique_ptr<ChildProcess> weston_;
  Window output_ = 0;
};

// Where the window's inner area lies on weston's screen: the place whose 697 × 608 pixels are
// the start screen.
std::optional<std::pair<int, int>> startscreenat(const Pixels& screen) {
  const Pixels& want = startscreen();
  for (int y = 0; y + Canvas::height <= screen.height; ++y) {
    for (int x = 0; x + Canvas::width <= screen.width; ++x) {
      // The frame's corner first, then the whole picture.
      if (screen.at(x + 8, y + 48) == 0xFFFF00 && screen.at(x + 7, y + 47) == 0x000000 &&
          differs(screen, x, y, want, 0, 0, Canvas::width, Canvas::height).empty()) {
        return std::pair{x, y};
      }
    }
  }
  return std::nullopt;
}

class OnWayland : public RealWindow {
protected:
  void SetUp() override {
    RealWindow::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) {
      needs(Weston::unavailable());
    }
    if (!IsSkipped() && !HasFatalFailure()) {
      weston.emplace(*x);
    }
  }

  void TearDown() override {
    game.reset();
    weston.reset();
    RealWindow::TearDown();
  }

  std::optional<Weston> weston;
};

TEST_F(OnWayland, ShowsTheStartScreenAndEndsWithStatusZero) {
  // The pointer on weston's panel along the top, where no window goes: its cursor would cover
  // part of the picture anywhere else, and weston keeps drawing it where the pointer left.
  x->pointerto(weston->output(), outputwidth / 2, 12);
  game = std::make_unique<ChildProcess>(std::vector<std::string>{QUARNIX_PROGRAM}, weston->env());
  std::optional<std::pair<int, int>> at;
  Pixels screen;
  const bool shown = waitfor(
      [&] {
        if (!game->running()) {
          return true;
        }
        screen = weston->grab();
        at = startscreenat(screen);
        return at.has_value();
      },
      10s);
  ASSERT_TRUE(shown && at) << "no start screen on weston's screen; quarnix said: " << game->err()
                           << "; last picture: " << savepicture(screen, "OnWayland");
  ASSERT_TRUE(game->running()) << "quarnix ended: " << game->err();

  // The desktop's way of ending a program that has no window manager's close to offer here.
  kill(game->pid(), SIGTERM);
  const auto outcome = game->wait(1s);
  ASSERT_TRUE(outcome) << "still running a second after SIGTERM";
  EXPECT_EQ(outcome->status, 0) << outcome->err;
}

// A compositor matches a window to its desktop entry, and so to its name and icon, by the app id
// that the program sets on the window's toplevel. The client's own protocol log shows the
// request as it went to weston.
TEST_F(OnWayland, SetsTheDesktopEntrysNameAsTheWindowsAppId) {
  auto env = weston->env();
  env["WAYLAND_DEBUG"] = std::string("1"); // = "1" gives a false -Wrestrict in GCC 12 at -O3
  game = std::make_unique<ChildProcess>(std::vector<std::string>{QUARNIX_PROGRAM}, env);
  std::string log;
  std::size_t at = std::string::npos;
  const bool logged = waitfor(
      [&] {
        log = game->err();
        at = log.find(".set_app_id(");
        return (at != std::string::npos && log.find('\n', at) != std::string::npos) ||
               !game->running();
      },
      10s);
  ASSERT_TRUE(logged && at != std::string::npos)
      << "quarnix set no app id; the end of its log: "
      << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
  const std::size_t start = log.rfind('\n', at) + 1; // the log's first line when none is before
  const std::string line = log.substr(start, log.find('\n', at) - start);
  // [TIME]  -> xdg_toplevel@OBJECT.set_app_id("APP ID")
  const std::string object = " -> xdg_toplevel@", call = ".set_app_id(\"";
  const std::size_t from = line.find(object), to = line.find(call), end = line.rfind("\")");
  ASSERT_TRUE(from != std::string::npos && to > from + object.size() &&
              line.find_first_not_of("0123456789", from + object.size()) == to &&
              end != std::string::npos && end >= to + call.size())
      << "not a request of a window's toplevel: " << line;
  EXPECT_EQ(line.substr(to + call.size(), end - to - call.size()),
            std::filesystem::path(QUARNIX_DESKTOP_ENTRY).stem().string());
}

} // namespace
} // namespace quarnix::testing
