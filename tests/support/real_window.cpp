// The real-window fixture: starting the program, comparing what it shows with the canvas.
#include "real_window.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "quarnix/images/images.hpp"
#include "quarnix/rules/constants.hpp"
#include "quarnix/rules/game.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "quarnix/window/draw/fonts.hpp"

namespace quarnix::testing {

using namespace std::chrono_literals;

// Runs the program in an X server of its own and judges it by grabs of its window, compared pixel
// for pixel with pictures drawn in this process by the same canvas. SetUp opens the session, a
// launch starts the program and keeps its window, and the steps and expectations after that use
// both, so launch must come first. Grabs are repeated through seen until one fits, with input made
// again where a picture may have missed it.
void RealWindow::SetUp() {
  const XSessionSetup setup = session_setup();
  needs(XSession::unavailable(setup));
  // FAIL and GTEST_SKIP return from needs alone, so the outcome is asked for here before a session
  // is opened.
  if (!IsSkipped() && !HasFatalFailure()) {
    session.emplace(setup);
    x.emplace(*session);
  }
}

void RealWindow::needs(const std::string& missing) {
  if (missing.empty()) {
    return;
  }
  if (std::getenv("CI") != nullptr) {
    FAIL() << missing;
  }
  GTEST_SKIP() << missing;
}

void RealWindow::TearDown() {
  // The program goes first, while its X server still runs; the inspector goes before the session
  // it was made from.
  game.reset();
  x.reset();
  session.reset();
}

void RealWindow::launch() { launch({QUARNIX_PROGRAM}, 1); }

void RealWindow::launch(const std::string& program) { launch({program}, 1); }

void RealWindow::launch(const std::vector<std::string>& argv, int scale) {
  auto env = session->env();
  // SDL's session-bus connection keeps a buffer to the end, on purpose.
  env["LSAN_OPTIONS"] = "suppressions=" QUARNIX_LSAN_SUPPRESSIONS;
  game = std::make_unique<ChildProcess>(argv, env);
  await_first_frame(argv[0], moment_limit, scale);
}

void RealWindow::await_first_frame(const std::string& program, std::chrono::milliseconds limit,
                                   int scale) {
  const auto w = x->window_of(game->pid(), limit);
  ASSERT_TRUE(w) << "no window from " << program << "; its errors: " << game->err();
  window = *w;
  // The first pixels of the playfield's frame: the first frame has been presented.
  ASSERT_TRUE(seen(
      [scale](const Image& p) {
        // The size is tested first, so that the pixel read lies inside the grab; at scale 2 it is
        // (16, 96).
        return p.width >= Canvas::width * scale && p.height >= Canvas::height * scale &&
               p.at(8 * scale, 48 * scale) == 0xFFFF00;
      },
      "the first frame"));
}

void RealWindow::pointer_to(int px, int py) { x->pointer_to(window, px, py); }

void RealWindow::start_by_click() {
  pointer_to(start_x, start_y);
  click();
  ASSERT_TRUE(seen([](const Image& p) { return ship_at(p, 328).empty(); }, "the ship at 328"));
}

// before holds the shot's top in the last grab and is emptied by a grab without one, so the two
// sightings must be in successive grabs. Tops 400 then 380 succeed; 400, none, 380 do not, and the
// empty grab brings another click.
bool RealWindow::shot_rises(int column) {
  click();
  std::optional<int> before;
  return seen(
      [&](const Image& p) {
        const auto top = shot_top(p, column);
        const bool rose = top && before && *top < *before;
        before = top;
        return rose;
      },
      "a shot rising",
      [&](const Image&) {
        if (!before) {
          click();
        }
      });
}

FingerFeed::FingerFeed() {
  char name[] = "/tmp/quarnix-test-fingers-XXXXXX";
  // mkstemp creates the file and fills in the X's. The descriptor is not needed, as add opens the
  // file by name.
  const int fd = mkstemp(name);
  if (fd >= 0) {
    close(fd);
  }
  path_ = name;
}

FingerFeed::~FingerFeed() { std::remove(path_.c_str()); }

std::string FingerFeed::windows_path() const {
  // Wine's drive Z: is by default the root of the Unix file system: /tmp/a becomes Z:\tmp\a.
  std::string path = "Z:" + path_;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

void FingerFeed::add(const char* kind, int finger, double x, double y) {
  // Opened and closed for each line, so the whole line is in the file once add returns and the
  // program can read it.
  std::ofstream out(path_, std::ios::app);
  out << kind << ' ' << finger << ' ' << x << ' ' << y << '\n';
}

void RealWindow::expect_fingers_steer_and_fire(FingerFeed& feed) {
  feed.down(1, start_x + 0.5, start_y + 0.5);
  feed.up(1, start_x + 0.5, start_y + 0.5);
  ASSERT_TRUE(seen([](const Image& p) { return ship_at(p, 328).empty(); },
                   "the ship at 328 after a tap on Start"));
  // Landing beside the credits: it steers from the ship's place, by its own 60 pixels.
  feed.down(2, 100.5, 590.5);
  feed.move(2, 130.5, 590.5);
  feed.move(2, 160.5, 590.5);
  ASSERT_TRUE(seen([](const Image& p) { return ship_at(p, 388).empty(); },
                   "the ship at 388 after the finger moved 60 pixels right"));
  // A second finger on the playfield fires from the gun, at column 408. A flight can pass
  // between two grabs: the finger lifts and lands again until a shot is seen to rise.
  std::optional<int> before;
  EXPECT_TRUE(seen(
      [&](const Image& p) {
        const auto top = shot_top(p, 408);
        // The ship must still be at 388 in the picture where the shot has risen, so a second
        // finger that moved it does not pass.
        const bool rose = top && before && *top < *before && ship_at(p, 388).empty();
        before = top;
        return rose;
      },
      "a shot rising from the ship at 388 after a second finger landed",
      [&](const Image&) {
        if (!before) {
          // The first landing is made here too, once a grab has shown no shot in the column.
          feed.up(3, 600.5, 200.5);
          feed.down(3, 600.5, 200.5);
        }
      }));
  feed.up(3, 600.5, 200.5);
  feed.up(2, 160.5, 590.5);
}

void RealWindow::focus_another_window() {
  Display* d = x->x();
  const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 120, 120, 0, 0, 0);
  XStoreName(d, other, "other");
  XMapWindow(d, other);
  XMoveWindow(d, other, 0, 0);
  // xdotool is another X client, so the requests buffered here must reach the server before it can
  // find the window.
  XFlush(d);
  x->xdotool({"windowactivate", "--sync", std::to_string(other)});
  ASSERT_TRUE(wait_for(
      [&] {
        const auto active = x->cardinals(DefaultRootWindow(d), "_NET_ACTIVE_WINDOW");
        return !active.empty() && static_cast<Window>(active[0]) == other;
      },
      moment_limit));
}

void RealWindow::expect_replay_ended_as_recorded(const KeptGame& kept, const std::string& matched) {
  EXPECT_TRUE(wait_for([&] { return game->out() == matched; }, kept.limit()))
      << "out: " << game->out() << " err: " << game->err();
  const Image want = drawn(kept.final_record(), std::nullopt);
  std::string why;
  EXPECT_TRUE(seen(
      [&](const Image& p) {
        why = differs(p, 0, 0, want, 0, 0, Canvas::width, Canvas::height);
        return why.empty();
      },
      "the console's picture of the final record"))
      << why;
  EXPECT_EQ(x->xwininfo(window).name, "Quarnix (replay ended as recorded)");
  x->close(window);
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome) << "still running after the close";
  EXPECT_EQ(outcome->status, 0);
  EXPECT_EQ(outcome->err, "");
}

void RealWindow::expect_centred_frame(int twice_lower) {
  const XSessionSetup screen = session_setup();
  const Geometry inner = x->xwininfo(window);
  Geometry outer;
  EXPECT_TRUE(wait_for(
      [&] {
        outer = x->frame(window);
        // Twice the distance of the frame's centre below the screen's, doubled to stay in whole
        // numbers. On a screen 1000 high, a frame 640 high at y 180 gives 0, and at 181 gives 2,
        // which needs twice_lower of at least 2.
        const int lower = 2 * outer.y + outer.height - screen.height;
        return std::abs(2 * outer.x + outer.width - screen.width) <= 1 && lower >= -1 &&
               lower <= twice_lower;
      },
      moment_limit))
      << "frame " << outer.width << "x" << outer.height << " at " << outer.x << ", " << outer.y;
  EXPECT_GT(outer.height, inner.height) << "openbox put no title bar on the window";
}

void RealWindow::expect_icons(bool large_first) {
  // Each image: its width, its height and its pixels.
  const std::vector<long> icons = x->cardinals(window, "_NET_WM_ICON");
  std::size_t next = 0;
  for (int size : {32, 16}) {
    SCOPED_TRACE("icon " + std::to_string(size));
    const Image& icon = windowicon(size);
    std::size_t at = next;
    // With large_first the second icon is looked for right where the first ended; otherwise the
    // search starts anew at 0, in whatever order the images lie.
    if (!large_first) {
      at = 0;
      while (at + 2 < icons.size() && icons[at] != size) {
        // Steps over a whole image: two numbers for the size, then its pixels. A 32 x 32 icon
        // takes 2 + 1024, so if it lies first the next begins at 1026.
        at += 2 + static_cast<std::size_t>(icons[at] * icons[at + 1]);
      }
    }
    ASSERT_GE(icons.size(), at + 2 + icon.pixels.size()) << "no icon of this size";
    EXPECT_EQ(icons[at], size);
    EXPECT_EQ(icons[at + 1], size);
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
      ASSERT_EQ(static_cast<std::uint32_t>(icons[at + 2 + i]), icon.pixels[i]) << "pixel " << i;
    }
    next = at + 2 + icon.pixels.size();
  }
}

Image drawn(const Record& record, std::optional<ElementId> focused,
            std::optional<ElementId> pressed) {
  // One Fonts serves every call, kept to the end of the process.
  static Fonts fonts;
  Canvas canvas(fonts);
  FrameBuffer picture(Canvas::width, Canvas::height);
  canvas.draw(picture.frame(), record, ButtonLook{pressed, focused});
  Image p{Canvas::width, Canvas::height, {}};
  for (int y = 0; y < Canvas::height; ++y) {
    for (int x = 0; x < Canvas::width; ++x) {
      // The top byte is dropped, for colours are compared as 24-bit values like 0xFFFF00.
      p.pixels.push_back(picture.at(x, y) & 0xFFFFFFu);
    }
  }
  return p;
}

const Image& start_screen() {
  static const Image picture = [] {
    DefaultRandom random;
    Game game(random);
    game.loadgame();
    return drawn(game.record, element::Cmdstart);
  }();
  return picture;
}

const Image& start_screen_pressed() {
  static const Image picture = [] {
    DefaultRandom random;
    Game game(random);
    game.loadgame();
    return drawn(game.record, element::Cmdstart, element::Cmdstart);
  }();
  return picture;
}

std::string differs(const Image& got, int gx, int gy, const Image& want, int wx, int wy, int w,
                    int h) {
  // An area that overruns either picture is reported as a difference, so a grab still too small
  // just makes seen grab again.
  if (gx + w > got.width || gy + h > got.height || wx + w > want.width || wy + h > want.height) {
    return "the area lies outside the picture";
  }
  long count = 0;
  std::ostringstream first;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = got.at(gx + x, gy + y), b = want.at(wx + x, wy + y);
      // count rises only for a pixel that differs, and the text is written while it was still 0,
      // for the first one in row order.
      if (a != b && count++ == 0) {
        first << std::hex << "at (" << std::dec << gx + x << ", " << gy + y << ") 0x" << std::hex
              << a << " instead of 0x" << b;
      }
    }
  }
  if (count == 0) {
    return "";
  }
  return std::to_string(count) + " pixels differ, the first " + first.str();
}

std::optional<Image> descaled(const Image& got, int scale, std::string* why) {
  const int w = Canvas::width, h = Canvas::height;
  if (got.width < w * scale || got.height < h * scale) {
    if (why != nullptr) {
      *why = "the picture is " + std::to_string(got.width) + " x " + std::to_string(got.height);
    }
    return std::nullopt;
  }
  Image small{w, h, {}};
  small.pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The block's upper-left pixel sets the colour the rest must match: at scale 2, pixel (3, 5)
      // covers columns 6 to 7 and rows 10 to 11.
      const std::uint32_t colour = got.at(x * scale, y * scale);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          if (got.at(x * scale + dx, y * scale + dy) != colour) {
            if (why != nullptr) {
              std::ostringstream text;
              text << "the block of pixel (" << x << ", " << y << ") is not one colour: 0x"
                   << std::hex << got.at(x * scale + dx, y * scale + dy) << " beside 0x" << colour;
              *why = text.str();
            }
            return std::nullopt;
          }
        }
      }
      small.pixels.push_back(colour);
    }
  }
  return small;
}

std::string differs_at_scale(const Image& got, int scale, const Image& want) {
  std::string why;
  const auto small = descaled(got, scale, &why);
  return small ? differs(*small, 0, 0, want, 0, 0, Canvas::width, Canvas::height) : why;
}

// The row is fixed by shiptop and only the column is given. The image's whole rectangle is
// compared, so something drawn over the ship makes it differ too.
std::string ship_at(const Image& got, int left) {
  const Image& ship = shipimage();
  Image want{ship.width, ship.height, {}};
  for (std::uint32_t argb : ship.pixels) {
    want.pixels.push_back(argb & 0xFFFFFFu);
  }
  const int top = static_cast<int>(shiptop) / twips_per_pixel;
  return differs(got, left, top, want, 0, 0, ship.width, ship.height);
}

std::optional<int> shot_top(const Image& got, int x) {
  const int playfield_top = 49, ship_row = static_cast<int>(shiptop) / twips_per_pixel;
  // The scan runs downwards, so the first hit is the top of the highest shot. Testing x and y
  // against the grab makes an empty picture give no shot.
  for (int y = playfield_top; y < ship_row && x < got.width && y < got.height; ++y) {
    if (got.at(x, y) == 0xFFFF00) {
      return y;
    }
  }
  return std::nullopt;
}

} // namespace quarnix::testing
