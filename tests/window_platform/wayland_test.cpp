// The program quarnix on a Wayland desktop with no X server of its own: Debian's weston, shown
// through its X11 output in a private Xvfb, so that its screen can be read; on an output of
// scale 1 and on one of scale 2.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "real_window.hpp"

namespace quarnix::testing {
namespace {

constexpr int output_width = 900, output_height = 700; // the output's size in its own units

// A weston compositor on the session's X server, its socket in a runtime folder of its own.
class Weston {
public:
  static std::string unavailable() {
    return on_path("weston") ? ""
                             : "weston is not installed: the Wayland test needs the package "
                               "weston (./test installs it)";
  }

  // scale: the output's, as a desktop set to that many device pixels per unit has it.
  Weston(const XSession& session, XWindowInspector& x, int scale) : x_(x) {
    char folder[] = "/tmp/quarnix-wayland-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      throw std::runtime_error("cannot make a runtime folder for weston");
    }
    runtime_ = folder;
    // No on-screen keyboard: nothing here types text, and it would be one more client.
    std::ofstream(runtime_ + "/weston.ini") << "[core]\nshell=desktop-shell.so\n"
                                            << "[input-method]\npath=\n";
    auto env = session.env();
    env["XDG_RUNTIME_DIR"] = runtime_;
    weston_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{
            "weston", "--backend=x11-backend.so", "--socket=quarnix-test",
            "--width=" + std::to_string(output_width), "--height=" + std::to_string(output_height),
            "--scale=" + std::to_string(scale), "--config=" + runtime_ + "/weston.ini"},
        env);
    const auto output = x.window_where(
        [&](Window w) { return x.window_class(w).second == "Weston Compositor"; }, start_limit);
    if (!output || !wait_for([&] { return std::filesystem::exists(runtime_ + "/quarnix-test"); },
                             start_limit)) {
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
  Image grab() const { return x_.grab(output_); }

private:
  XWindowInspector& x_;
  std::string runtime_;
  std::unique_ptr<ChildProcess> weston_;
  Window output_ = 0;
};

// Where the window's inner area lies on weston's screen: the place whose 697·scale × 608·scale
// pixels are the start screen, every designed pixel a block of one colour.
std::optional<std::pair<int, int>> start_screen_at(const Image& screen, int scale) {
  const int w = Canvas::width * scale, h = Canvas::height * scale;
  const int corner_x = 8 * scale, corner_y = 48 * scale; // the playfield frame's upper left
  for (int y = 0; y + h <= screen.height; ++y) {
    for (int x = 0; x + w <= screen.width; ++x) {
      // The frame's corner first, black above, left and up-left of it, then the whole picture.
      if (screen.at(x + corner_x, y + corner_y) != 0xFFFF00 ||
          screen.at(x + corner_x - 1, y + corner_y - 1) != 0 ||
          screen.at(x + corner_x - 1, y + corner_y) != 0 ||
          screen.at(x + corner_x, y + corner_y - 1) != 0) {
        continue;
      }
      Image part{w, h, {}};
      for (int row = 0; row < h; ++row) {
        const auto from =
            screen.pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * screen.width;
        part.pixels.insert(part.pixels.end(), from + x, from + x + w);
      }
      const auto small = descaled(part, scale);
      if (small &&
          differs(*small, 0, 0, start_screen(), 0, 0, Canvas::width, Canvas::height).empty()) {
        return std::pair{x, y};
      }
    }
  }
  return std::nullopt;
}

// The protocol log names an object as interface@id (libwayland 1.21, Debian 12) or as
// interface#id (1.23, Debian 13, which also names the event queue before the arrow).
bool object_id_at(const std::string& log, std::size_t at) {
  return at < log.size() && (log[at] == '@' || log[at] == '#');
}

// Whether the client's protocol log (WAYLAND_DEBUG=client) has it make a buffer of w × h
// pixels, in shared memory (wl_shm_pool.create_buffer(id, offset, w, h, ...)) or as a dma-buf
// (zwp_linux_buffer_params_v1.create_immed(id, w, h, ...)).
bool buffer_sized(const std::string& log, int w, int h) {
  const std::string size = std::to_string(w) + ", " + std::to_string(h) + ",";
  for (const std::string request :
       {"create_buffer(new id wl_buffer", "create_immed(new id wl_buffer"}) {
    for (auto at = log.find(request); at != std::string::npos; at = log.find(request, at + 1)) {
      if (!object_id_at(log, at + request.size())) {
        continue;
      }
      auto rest = log.find(", ", at + request.size());
      if (rest == std::string::npos) {
        break;
      }
      rest += 2;
      if (request[7] == 'b' && log.compare(rest, 3, "0, ") == 0) {
        rest += 3; // the offset into the pool
      }
      if (log.compare(rest, size.size(), size) == 0) {
        return true;
      }
    }
  }
  return false;
}

class OnWayland : public RealWindow {
protected:
  // Room for the output at scale 2.
  XSessionSetup session_setup() const override { return {2560, 2048, ""}; }
  // The output's scale.
  virtual int output_scale() const { return 1; }

  void SetUp() override {
    RealWindow::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) {
      needs(Weston::unavailable());
    }
    if (!IsSkipped() && !HasFatalFailure()) {
      weston.emplace(*session, *x, output_scale());
    }
  }

  void TearDown() override {
    game.reset();
    weston.reset();
    RealWindow::TearDown();
  }

  std::optional<Weston> weston;
};

// The output's scale is the test's parameter.
class OnScaledWayland : public OnWayland, public ::testing::WithParamInterface<int> {
protected:
  int output_scale() const override { return GetParam(); }
};

TEST_P(OnScaledWayland, ShowsTheStartScreenInTheOutputsPixelsAndEndsWithStatusZero) {
  const int scale = GetParam();
  // The pointer on weston's panel along the top, where no window goes: its cursor would cover
  // part of the picture anywhere else, and weston keeps drawing it where the pointer left.
  x->pointer_to(weston->output(), output_width * scale / 2, 12);
  auto env = weston->env();
  // The client's side of the protocol, which names the size of every buffer it attaches.
  env["WAYLAND_DEBUG"] = "client";
  game = std::make_unique<ChildProcess>(std::vector<std::string>{QUARNIX_PROGRAM}, env);
  std::optional<std::pair<int, int>> at;
  Image screen;
  const bool shown = wait_for(
      [&] {
        if (!game->running()) {
          return true;
        }
        screen = weston->grab();
        at = start_screen_at(screen, scale);
        return at.has_value();
      },
      moment_limit);
  ASSERT_TRUE(shown && at) << "no start screen at scale " << scale
                           << " on weston's screen; last picture: "
                           << save_picture(screen, "OnWayland")
                           << "; quarnix said: " << game->err().substr(0, 2000);
  ASSERT_TRUE(game->running()) << "quarnix ended: " << game->err().substr(0, 2000);

  // The desktop's way of ending a program that has no window manager's close to offer here.
  kill(game->pid(), SIGTERM);
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome) << "still running " << moment_limit.count() << " s after SIGTERM";
  EXPECT_EQ(outcome->status, 0);
  // A buffer of the output's device pixels, handed over at the output's scale: neither SDL
  // nor weston stretched the picture.
  EXPECT_TRUE(buffer_sized(outcome->err, 697 * scale, 608 * scale))
      << "no buffer of " << 697 * scale << " x " << 608 * scale << " pixels";
  EXPECT_NE(outcome->err.find(".set_buffer_scale(" + std::to_string(scale) + ")"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Outputs, OnScaledWayland, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "Scale" + std::to_string(p.param);
                         });

// A compositor matches a window to its desktop entry, and so to its name and icon, by the app id
// that the program sets on the window's toplevel. The client's own protocol log shows the
// request as it went to weston.
TEST_F(OnWayland, SetsTheDesktopEntrysNameAsTheWindowsAppId) {
  auto env = weston->env();
  env["WAYLAND_DEBUG"] = std::string("1"); // = "1" gives a false -Wrestrict in GCC 12 at -O3
  game = std::make_unique<ChildProcess>(std::vector<std::string>{QUARNIX_PROGRAM}, env);
  std::string log;
  std::size_t at = std::string::npos;
  const bool logged = wait_for(
      [&] {
        log = game->err();
        at = log.find(".set_app_id(");
        return (at != std::string::npos && log.find('\n', at) != std::string::npos) ||
               !game->running();
      },
      moment_limit);
  ASSERT_TRUE(logged && at != std::string::npos)
      << "quarnix set no app id; the end of its log: "
      << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
  const std::size_t start = log.rfind('\n', at) + 1; // the log's first line when none is before
  const std::string line = log.substr(start, log.find('\n', at) - start);
  // [TIME]  -> xdg_toplevel@OBJECT.set_app_id("APP ID"), or with # and the queue's name
  const std::string object = " -> xdg_toplevel", call = ".set_app_id(\"";
  const std::size_t from = line.find(object), to = line.find(call), end = line.rfind("\")");
  ASSERT_TRUE(from != std::string::npos && object_id_at(line, from + object.size()) &&
              to > from + object.size() + 1 &&
              line.find_first_not_of("0123456789", from + object.size() + 1) == to &&
              end != std::string::npos && end >= to + call.size())
      << "not a request of a window's toplevel: " << line;
  EXPECT_EQ(line.substr(to + call.size(), end - to - call.size()),
            std::filesystem::path(QUARNIX_DESKTOP_ENTRY).stem().string());
}

} // namespace
} // namespace quarnix::testing
