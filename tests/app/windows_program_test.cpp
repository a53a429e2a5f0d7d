// The Windows build's quarnix.exe under Wine, in a real X server with openbox: its window and
// icons, the same start screen as on Linux, play, closing, an event storm, a start-up error in
// a message box, and the desktop at 192 dpi. Wine's X11 driver shows the Windows window as an X
// window, so it is seen and driven as the Linux program is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "game_replays.hpp"
#include "private_temp.hpp"
#include "quarnix/rules/constants.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "quarnix/window/core/steering.hpp"
#include "wine_window.hpp"

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;

// Whether the score reads the same in both pictures.
bool same_score(const Image& a, const Image& b) {
  const ElementDesign& score = design(element::Lblscore2);
  const int left = score.left / twips_per_pixel, top = score.top / twips_per_pixel;
  return differs(a, left, top, b, left, top, score.width / twips_per_pixel,
                 score.height / twips_per_pixel)
      .empty();
}

class WindowsProgram : public WineWindow {
protected:
  void SetUp() override {
    RealWindow::SetUp();
    needs_program(QUARNIX_WINDOWS_PROGRAM);
  }

  void launch_exe() { WineWindow::launch_exe(QUARNIX_WINDOWS_PROGRAM); }
};

TEST_F(WindowsProgram, OpensCentredWithItsTitleSizeAndIcons) {
  launch_exe();
  const Geometry inner = x->xwininfo(window);
  EXPECT_EQ(inner.name, "Quarnix");
  EXPECT_EQ(inner.width, 697);
  EXPECT_EQ(inner.height, 608);
  // SDL centres the frame that Windows reckons with; Wine's frame is openbox's, whose title bar
  // stands less above the window, against its bottom edge, than the caption Wine tells Windows
  // of (openbox 20 and 5 pixels, Wine 8 23 and 4, Wine 10 30 and 4): the frame then stands
  // lower than centred, by 2 pixels under Wine 8 and 5.5 under Wine 10.
  expect_centred_frame(12);

  // Wine hands the window's large and small icons (WM_SETICON, from the program's icon
  // resource) to the window manager as _NET_WM_ICON: each the drawn image of its size, in
  // either order.
  expect_icons(false);
}

TEST_F(WindowsProgram, ShowsTheSameStartScreenAsTheLinuxProgram) {
  launch_exe();
  pointer_to(100, 400);
  EXPECT_TRUE(
      seen([](const Image& p) { return differs(p, 0, 0, start_screen(), 0, 0, 697, 608).empty(); },
           "the start screen as the Linux build draws it"));
  EXPECT_FALSE(x->pointerhidden());
}

TEST_F(WindowsProgram, StartShowsTheShipWhichFollowsThePointerAndAClickFires) {
  launch_exe();
  start_by_click();
  EXPECT_TRUE(wait_for([&] { return x->pointerhidden(); }, moment_limit))
      << "the pointer stays shown";
  for (const int left : {200, 400, 8}) {
    SCOPED_TRACE(left);
    pointer_to(left == 8 ? 3 : left,
               steering_span().row); // left of the frame, the ship stops at the frame
    EXPECT_TRUE(seen([&](const Image& p) { return ship_at(p, left).empty(); }, "the ship"));
  }
  // The ship stands at 8, so its gun and a shot are at column 28, rising.
  EXPECT_TRUE(shot_rises(28));
}

// A shot climbs 360 twips a tick from 7680 and is gone at the tick after it reaches 840: 20
// ticks of the 64 Hz grid, 313 ms from the click (plus 10 ms or less to its first tick), which
// no flight can beat (one that hits an enemy on its way, and scores, is not timed). On a grid at
// half the rate, as a wait rounded to the system's 15.6 ms clock would give, no flight would be
// shorter than 604 ms. A machine busy with other work lengthens a flight as much (ticks merge
// while the program waits for a core: 456 ms was seen with two test runs at once, seconds with
// four busy loops a core), but never shortens one: so shots are fired until one flight stays
// within 600 ms, which shows the grid, or for the patience of the test. Flights that all took
// longer are a fault only where the machine let this test watch one closely (never kept from
// looking for longer than 50 ms, nor its click from being made); otherwise the test says that it
// could not judge them.
TEST_F(WindowsProgram, AShotFliesOnThe64HzGrid) {
  launch_exe();
  start_by_click();
  pointer_to(3,
             steering_span().row); // the ship to the frame's left edge: the shot rises at column 28
  ASSERT_TRUE(seen([](const Image& p) { return ship_at(p, 8).empty(); }, "the ship at 8"));
  using std::chrono::milliseconds, std::chrono::steady_clock;
  auto looked = steady_clock::now();
  milliseconds longest_gap{0};
  const auto shot = [&] {
    const auto now = steady_clock::now();
    longest_gap = std::max(longest_gap, std::chrono::duration_cast<milliseconds>(now - looked));
    looked = now;
    return shot_top(x->grab(window), 28).has_value();
  };
  std::vector<long> flights, watched; // in ms; watched: those the machine let it watch closely
  int hits = 0;
  const auto give_up = steady_clock::now() + moment_limit;
  while (steady_clock::now() < give_up &&
         (flights.empty() || *std::min_element(flights.begin(), flights.end()) > 600)) {
    ASSERT_TRUE(wait_for([&] { return !shot(); }, moment_limit)) << "a shot stays in the air";
    const Image before = x->grab(window);
    const auto clicked = steady_clock::now(); // xdotool's click returns 100 ms later
    click();
    looked = steady_clock::now();
    // The click itself waits 100 ms between the press, which fires, and the release.
    longest_gap = std::chrono::duration_cast<milliseconds>(looked - clicked) - 100ms;
    // A flight that falls wholly between two grabs is not measured.
    if (!wait_for(shot, 1s)) {
      continue;
    }
    ASSERT_TRUE(wait_for([&] { return !shot(); }, moment_limit)) << "the shot never left";
    const long flight =
        std::chrono::duration_cast<milliseconds>(steady_clock::now() - clicked).count();
    if (!same_score(before, x->grab(window))) {
      ++hits; // it hit an enemy on its way up, and never reached the top
      continue;
    }
    flights.push_back(flight);
    if (longest_gap <= milliseconds{50}) {
      watched.push_back(flight);
    }
  }
  ASSERT_FALSE(flights.empty()) << "no flight was seen";
  std::ostringstream figures;
  for (const auto* list : {&flights, &watched}) {
    figures << (list == &flights ? "flights in ms:" : "; watched closely:");
    for (const long flight : *list) {
      figures << " " << flight;
    }
  }
  figures << "; shots that hit an enemy: " << hits;
  std::cout << figures.str() << std::endl;
  const long fastest = *std::min_element(flights.begin(), flights.end());
  EXPECT_GE(fastest, 290) << "ticks faster than the grid; " << figures.str();
  if (fastest > 600 && watched.empty()) {
    std::cout << "the machine was too busy to time a flight closely: its length is not judged"
              << std::endl;
  } else {
    EXPECT_LE(fastest, 600) << "ticks slower than the 64 Hz grid; " << figures.str();
  }
}

// Wine has no touchscreen: the finger events that Windows' touch input would bring through SDL
// are pushed into the Windows build's real window and loop (touch_host.cpp), and steer and
// fire as on Linux.
TEST_F(WindowsProgram, FingersSteerAndFire) {
  needs_program(QUARNIX_WINDOWS_TOUCH_HOST);
  if (HasFatalFailure()) {
    return;
  }
  FingerFeed feed;
  WineWindow::launch_exe(QUARNIX_WINDOWS_TOUCH_HOST, {feed.windows_path()});
  expect_fingers_steer_and_fire(feed);
  EXPECT_EQ(game->err(), "");
}

TEST_F(WindowsProgram, TheClickThatActivatesTheWindowCounts) {
  launch_exe();
  focus_another_window();
  start_by_click();
}

TEST_F(WindowsProgram, TheAccessKeyStartsAGame) {
  launch_exe();
  x->xdotool({"windowactivate", "--sync", std::to_string(window)});
  x->xdotool({"key", "s"});
  EXPECT_TRUE(seen([](const Image& p) { return ship_at(p, 328).empty(); }, "the ship at 328"));
}

TEST_F(WindowsProgram, ClosingEndsItWithStatusZero) {
  launch_exe();
  start_by_click();
  x->close(window);
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome) << "still running " << moment_limit.count() << " s after the close";
  EXPECT_EQ(outcome->status, 0);
  EXPECT_EQ(outcome->err, "");
}

// Moves, clicks and keys as fast as xdotool sends them, in play and across game overs and new
// games, through Wine's and SDL's queues into the real loop: the program keeps drawing, closes
// with status 0, and says nothing.
TEST_F(WindowsProgram, AnEventStormFindsNoFault) {
  launch_exe();
  start_by_click();
  std::mt19937 random(85); // the same storm every run
  // On the screen: the inner area and a little around it, but not the title bar, where a double
  // click would maximise the window.
  const Geometry inner = x->xwininfo(window);
  std::uniform_int_distribution<int> across(inner.x - 10, inner.x + 706),
      down(inner.y, inner.y + 617), what(0, 9);
  const char* keys[] = {"s", "n", "Tab", "shift+Tab", "space", "Return", "alt+s", "alt+n"};
  for (int burst = 0; burst < 6; ++burst) {
    std::vector<std::string> args;
    for (int n = 0; n < 150; ++n) {
      const int choice = what(random);
      if (choice < 5) {
        args.insert(args.end(),
                    {"mousemove", std::to_string(across(random)), std::to_string(down(random))});
      } else if (choice < 8) {
        args.insert(args.end(), {"mousedown", "1", "mouseup", "1"}); // click waits 100 ms
      } else {
        args.insert(args.end(), {"key", keys[random() % std::size(keys)]});
      }
    }
    x->xdotool(args);
    ASSERT_TRUE(game->running()) << "ended in the storm: " << game->err();
  }
  // Still drawing: a click on Start (or on the playfield) changes the picture again.
  ASSERT_TRUE(seen([](const Image& p) { return p.at(8, 48) == 0xFFFF00; }, "the frame's corner"));
  x->close(window);
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome) << "still running " << moment_limit.count() << " s after the close";
  EXPECT_EQ(outcome->status, 0);
  EXPECT_EQ(outcome->err, "");
}

// Each kept game, recorded on Linux, replayed by quarnix.exe: it ends as recorded, in the
// picture the console draws of its final record.
TEST_F(WindowsProgram, ReplaysEachKeptGameAsRecordedWithTheConsolesLastPicture) {
  std::string matched = replay_matched;
  matched.insert(matched.size() - 1, "\r"); // a Windows text line
  for (const KeptGame& kept : kept_games()) {
    SCOPED_TRACE(kept.name);
    std::vector<std::string> args = kept.argv("");
    args.erase(args.begin());
    WineWindow::launch_exe(QUARNIX_WINDOWS_PROGRAM, args);
    if (HasFatalFailure()) {
      return;
    }
    expect_replay_ended_as_recorded(kept, matched);
  }
}

// quarnix.exe records as the Linux program does: its recording replays in the console as it
// ends.
TEST_F(WindowsProgram, RecordsAGamePlayedInItsWindow) {
  const std::string file = private_temp_path("windows_program_test", ".qrec").string();
  WineWindow::launch_exe(QUARNIX_WINDOWS_PROGRAM, {"--record", file});
  start_by_click();
  pointer_to(410, steering_span().row);
  ASSERT_TRUE(seen([](const Image& p) { return ship_at(p, 410).empty(); }, "the ship at 410"));
  click();
  x->close(window);
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->status, 0);
  EXPECT_EQ(outcome->err, "");
  const std::string text = slurp(file);
  std::remove(file.c_str());
  EXPECT_NE(text.find("\npointermove 6150\n"), std::string::npos);
  EXPECT_NE(text.find("\nclickfire\n"), std::string::npos);
  const ConsoleReplay replayed = replay_in_console(text);
  EXPECT_EQ(replayed.error, "");
  EXPECT_EQ(replayed.difference, "");
}

// A recording that cannot be played is a start-up error: its line in a message box, no game
// window, status 2 once the box is closed.
TEST_F(WindowsProgram, ARecordingThatCannotBePlayedIsShownInAMessageBox) {
  const std::string whole = slurp(kept_games().front().path());
  const std::string file = private_temp_path("windows_program_test", ".qrec").string();
  std::ofstream(file, std::ios::binary) << whole.substr(0, whole.size() / 2);
  start_exe(QUARNIX_WINDOWS_PROGRAM, {"--replay", file});
  const std::string line = "quarnix: '" + file +
                           "' is cut short: its last line is not its end line (a recording is "
                           "whole once the game that wrote it has closed its window); record "
                           "the game again\r\n";
  EXPECT_TRUE(wait_for([&] { return game->err() == line; }, start_limit)) << game->err();
  const auto box = x->window_of(game->pid(), start_limit);
  ASSERT_TRUE(box) << "no message box";
  EXPECT_NE(x->xwininfo(*box).width, 697) << "the game's window, not a message box";
  std::optional<Outcome> outcome;
  const auto give_up = std::chrono::steady_clock::now() + moment_limit;
  while (!outcome && std::chrono::steady_clock::now() < give_up) {
    if (const auto shown = x->window_of(game->pid(), 0s)) {
      x->xdotool({"windowactivate", "--sync", std::to_string(*shown)});
      x->xdotool({"key", "Return"});
    }
    outcome = game->wait(2s);
  }
  std::remove(file.c_str());
  ASSERT_TRUE(outcome) << "still running after Enter on the box";
  EXPECT_EQ(outcome->status, 2);
  EXPECT_EQ(outcome->err, line);
}

// The desktop at 192 dpi, on a screen that holds the doubled window with openbox's frame: the
// program, aware of each monitor's DPI, draws itself at the monitor's whole scale.
class WindowsProgramAt192Dpi : public WindowsProgram {
protected:
  XSessionSetup session_setup() const override { return {2560, 2048, ""}; }

  void SetUp() override {
    WindowsProgram::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) {
      set_desktop_dpi(192);
    }
  }

  // The start screen in blocks of scale, with the pointer off the window.
  void expect_start_screen(int scale) {
    x->pointer_to(window, -20, -20);
    std::string why;
    EXPECT_TRUE(seen(
        [&](const Image& p) {
          why = differs_at_scale(p, scale, start_screen());
          return why.empty();
        },
        "the start screen at the scale"))
        << why;
  }
};

TEST_F(WindowsProgramAt192Dpi, IsTwiceAsLargeWithTheStartScreenInBlocksOfTwoAndClicksMapBack) {
  WineWindow::launch_exe(QUARNIX_WINDOWS_PROGRAM, {}, 2);
  const Geometry inner = x->xwininfo(window);
  EXPECT_EQ(inner.width, 1394);
  EXPECT_EQ(inner.height, 1216);
  expect_start_screen(2);
  pointer_to(2 * start_x, 2 * start_y);
  click();
  EXPECT_TRUE(seen(
      [](const Image& p) {
        const auto small = descaled(p, 2);
        return small && ship_at(*small, 328).empty();
      },
      "the ship at designed pixel 328"));
}

TEST_F(WindowsProgramAt192Dpi, TheScaleOptionComesFirst) {
  WineWindow::launch_exe(QUARNIX_WINDOWS_PROGRAM, {"--scale", "1"}, 1);
  const Geometry inner = x->xwininfo(window);
  EXPECT_EQ(inner.width, 697);
  EXPECT_EQ(inner.height, 608);
  expect_start_screen(1);
}

// Without its fonts folder (and with no Arial in Wine's system), the program cannot start: the
// line goes to standard error and into a message box, and the program ends with status 1 once
// the player has closed the box.
TEST_F(WindowsProgram, AStartUpErrorIsShownInAMessageBoxToo) {
  char folder[] = "/tmp/quarnix-test-alone-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::filesystem::path alone = std::filesystem::path(folder) / "quarnix.exe";
  std::filesystem::copy_file(QUARNIX_WINDOWS_PROGRAM, alone);
  start_exe(alone.string());
  std::string win_path = "Z:" + std::string(folder);
  for (char& c : win_path) {
    c = c == '/' ? '\\' : c;
  }
  const std::string line = "quarnix: no bold italic \"Arial\" font found: neither "
                           "'C:\\windows\\Fonts\\arialbi.ttf' nor '" +
                           win_path +
                           "\\fonts\\LiberationSans-BoldItalic.ttf' is there; unpack the whole "
                           "zip again, fonts folder included\r\n"; // a Windows text line
  EXPECT_TRUE(wait_for([&] { return game->err() == line; }, start_limit)) << game->err();
  const auto box = x->window_of(game->pid(), start_limit);
  ASSERT_TRUE(box) << "no message box";
  const Geometry g = x->xwininfo(*box);
  EXPECT_EQ(g.name, "Quarnix");
  EXPECT_NE(g.width, 697) << "the game's window, not a message box";
  // The box holds the program until the player closes it.
  EXPECT_FALSE(game->wait(1s));
  // Enter presses its OK button, once the box has the focus and its button is ready for keys:
  // pressed again until the program ends.
  std::optional<Outcome> outcome;
  const auto give_up = std::chrono::steady_clock::now() + moment_limit;
  int presses = 0;
  while (!outcome && std::chrono::steady_clock::now() < give_up) {
    if (const auto shown = x->window_of(game->pid(), 0s)) {
      x->xdotool({"windowactivate", "--sync", std::to_string(*shown)});
      x->xdotool({"key", "Return"});
      ++presses;
    }
    outcome = game->wait(2s);
  }
  ASSERT_TRUE(outcome) << "still running after Enter on the box, " << presses << " times";
  EXPECT_EQ(outcome->status, 1);
  EXPECT_EQ(outcome->err, line);
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace quarnix::testing
