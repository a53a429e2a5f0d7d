// The program quarnix in a real X server with a real window manager, driven by xdotool and
// seen through the pixels the X server holds.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/window/core/steering.hpp"
#include "real_window.hpp"

namespace quarnix::testing {
namespace {

// The rows above the playfield: labels, title and energy bar, which no enemy ever reaches.
constexpr int top_rows = 48;

// The score, level and hi-score labels, the title and the full energy bar of a new game.
const Image& newgame_top() {
  static const Image picture = [] {
    QueuedRandom random;
    for (int i = 0; i < 3; ++i) {
      random.push(0.5);
    }
    Game game(random);
    game.loadgame();
    game.startgame();
    return drawn(game.record, std::nullopt);
  }();
  return picture;
}

std::string startup_wm_class() {
  std::ifstream entry(QUARNIX_DESKTOP_ENTRY);
  std::string line;
  while (std::getline(entry, line)) {
    if (line.rfind("StartupWMClass=", 0) == 0) {
      return line.substr(15);
    }
  }
  return "";
}

class Playing : public RealWindow {
protected:
  // Waits until two more frames have been presented: the program has then read every event
  // sent before, so a picture that has not changed where it should not is a real answer.
  void settled() {
    for (int i = 0; i < 2; ++i) {
      const Image before = x->grab(window);
      seen([&](const Image& p) { return p.pixels != before.pixels; }, "a new frame");
    }
  }

  // The program at its start screen, or in play with a shot just fired.
  void launch_in(bool in_play) {
    launch();
    if (in_play) {
      start_by_click();
      pointer_to(200, steering_span().row);
      click();
    }
  }
};

TEST_F(RealWindow, OpensCentredWithItsTitleSizeClassAndIcons) {
  launch();
  const Geometry inner = x->xwininfo(window);
  EXPECT_EQ(inner.name, "Quarnix");
  EXPECT_EQ(inner.width, 697);
  EXPECT_EQ(inner.height, 608);
  // Centred as the player sees it: the whole frame, title bar included.
  expect_centred_frame();

  // The application id, which the desktop entry carries as its file name and StartupWMClass.
  const auto [name, cls] = x->window_class(window);
  EXPECT_EQ(name, "org.quarnix.Quarnix");
  EXPECT_EQ(cls, "org.quarnix.Quarnix");
  EXPECT_EQ(startup_wm_class(), cls) << "the desktop entry would not find the window";
  EXPECT_EQ(std::filesystem::path(QUARNIX_DESKTOP_ENTRY).stem().string(), cls);

  // _NET_WM_ICON: the large image first.
  expect_icons(true);
}

TEST_F(RealWindow, ShowsTheStartScreenWithThePointerShown) {
  launch();
  pointer_to(100, 400);
  EXPECT_TRUE(
      seen([](const Image& p) { return differs(p, 0, 0, start_screen(), 0, 0, 697, 608).empty(); },
           "the start screen"));
  EXPECT_FALSE(x->pointerhidden());
}

TEST_F(Playing, ClickingStartShowsTheShipAndTheLevelAndHidesThePointer) {
  launch();
  start_by_click();
  EXPECT_TRUE(seen(
      [](const Image& p) { return differs(p, 0, 0, newgame_top(), 0, 0, 697, top_rows).empty(); },
      "score, level 1, hi-score and the full energy bar"));
  EXPECT_TRUE(wait_for([&] { return x->pointerhidden(); }, moment_limit));
}

TEST_F(Playing, TheShipFollowsThePointerOnlyOverTheBareWindowAndAClickFires) {
  launch();
  start_by_click();
  struct Step {
    const char* what;
    int x, y;
    int ship; // its left edge after the move, in pixels
  } steps[] = {
      {"below the frame", 200, steering_span().row, 200},
      {"over the ship", 215, 530, 200},
      {"left, in the ship's row", 190, 530, 190},
      {"right, onto the ship in its row", 225, 530, 190},
      {"over a credits label", 60, 585, 190},
      {"the bare window again", 400, steering_span().row, 400},
      {"left of the frame", 3, 300, 8},
  };
  int ship = 328; // at its home, where Start put it
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    pointer_to(s.x, s.y);
    if (s.ship == ship) {
      // Nothing to wait for: once frames have come after the move, the ship is where it stays.
      settled();
      EXPECT_EQ(ship_at(x->grab(window), s.ship), "");
      continue;
    }
    // A move that lands on an enemy, which goes where the draws send it, leaves the ship where
    // it is, as the rules say: the pointer moves again, between its row and the one above,
    // until the ship follows.
    int moves = 0;
    EXPECT_TRUE(seen([&](const Image& p) { return ship_at(p, s.ship).empty(); },
                     "the ship where the pointer went",
                     [&](const Image&) { pointer_to(s.x, s.y - ++moves % 2); }));
    ship = s.ship;
  }
  // The ship stands at 8, so its gun and a shot are at column 28.
  EXPECT_TRUE(shot_rises(28));
}

// X11 here has no touchscreen: the fingers a touchscreen's driver would queue are pushed into
// the real window and loop as SDL's finger events (touch_host.cpp). They steer and fire as on a
// phone.
TEST_F(RealWindow, FingersSteerAndFire) {
  FingerFeed feed;
  launch({QUARNIX_TOUCH_HOST, feed.path()}, 1);
  pointer_to(650, 100);
  expect_fingers_steer_and_fire(feed);
  EXPECT_EQ(game->err(), "");
}

TEST_F(Playing, TheClickThatActivatesTheWindowCounts) {
  launch();
  focus_another_window();
  start_by_click();
}

// Held down, Start follows the pointer out of the window and back as a button does: let go
// outside, it starts nothing; let go after coming back onto it, it starts the game.
TEST_F(Playing, StartLetGoOutsideTheWindowStartsNothing) {
  launch();
  const auto is_start = [](const Image& p) {
    return differs(p, 0, 0, start_screen(), 0, 0, 697, 608).empty();
  };
  const auto is_held = [](const Image& p) {
    return differs(p, 0, 0, start_screen_pressed(), 0, 0, 697, 608).empty();
  };
  pointer_to(start_x, start_y);
  press();
  ASSERT_TRUE(seen(is_held, "Start held down"));
  pointer_to(-40, start_y); // left of the window, over the bare screen
  ASSERT_TRUE(seen(is_start, "Start raised while the pointer is away"));
  release();
  // Had that started a game, the start screen would be gone when Start is pressed again.
  pointer_to(start_x, start_y);
  press();
  ASSERT_TRUE(seen(is_held, "Start held down again, on the start screen still"));
  pointer_to(start_x, -40); // above the window
  ASSERT_TRUE(seen(is_start, "Start raised again"));
  pointer_to(start_x, start_y);
  ASSERT_TRUE(seen(is_held, "Start sunken once the pointer is back on it"));
  release();
  EXPECT_TRUE(seen([](const Image& p) { return ship_at(p, 328).empty(); }, "the ship at 328"));
}

TEST_F(Playing, PressingSStartsAGame) {
  launch();
  char id[32];
  std::snprintf(id, sizeof id, "%lu", window);
  x->xdotool({"windowactivate", "--sync", id});
  x->xdotool({"key", "s"});
  EXPECT_TRUE(seen([](const Image& p) { return ship_at(p, 328).empty(); }, "the ship at 328"));
}

TEST_F(RealWindow, AMaximisedWindowKeepsEverythingInPlaceWithBlackAround) {
  launch();
  x->maximise(window);
  EXPECT_TRUE(seen(
      [](const Image& p) {
        if (p.width <= 697 + 100 || p.height <= 608 + 100 ||
            !differs(p, 0, 0, start_screen(), 0, 0, 697, 608).empty()) {
          return false;
        }
        for (int y = 0; y < p.height; ++y) {
          for (int col = y < 608 ? 697 : 0; col < p.width; ++col) {
            if (p.at(col, y) != 0) {
              return false;
            }
          }
        }
        return true;
      },
      "the start screen at the upper left of a maximised window, black around it"));
}

TEST_F(RealWindow, ASmallerWindowCutsThePictureOff) {
  launch();
  char id[32];
  std::snprintf(id, sizeof id, "%lu", window);
  x->xdotool({"windowsize", "--sync", id, "400", "300"});
  EXPECT_TRUE(seen(
      [](const Image& p) {
        return p.width == 400 && p.height == 300 &&
               differs(p, 0, 0, start_screen(), 0, 0, 400, 300).empty();
      },
      "the start screen's upper left 400 x 300"));
}

class Closing : public Playing, public ::testing::WithParamInterface<bool> {};

// It ends at once (a fraction of a second on an idle machine, the sanitizers' leak check
// included); the limit is a busy machine's.
TEST_P(Closing, EndsTheProgramWithStatusZero) {
  launch_in(GetParam());
  x->close(window);
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome) << "still running " << moment_limit.count() << " s after the close";
  EXPECT_EQ(outcome->status, 0);
  EXPECT_EQ(outcome->err, "");
}

std::string state_name(const ::testing::TestParamInfo<bool>& state) {
  return state.param ? "InPlay" : "AtTheStart";
}

INSTANTIATE_TEST_SUITE_P(InAnyState, Closing, ::testing::Values(false, true), state_name);

// The display going away under the running game, in the ways it can.
struct Loss {
  const char* name;
  bool in_play;
  int server_signal; // the X server ends on it; 0: the server closes the game's connection
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

class LosingTheDisplay : public Playing, public ::testing::WithParamInterface<Loss> {};

TEST_P(LosingTheDisplay, EndsTheProgramWithOneLineSayingSoAndStatusOne) {
  const Loss& loss = GetParam();
  launch_in(loss.in_play);
  const std::string display = session->display();
  if (loss.server_signal != 0) {
    x.reset(); // this test's own connection first, which Xlib would end the test on
    session->end_server(loss.server_signal);
  } else {
    XKillClient(x->x(), window); // as xkill does
    XSync(x->x(), False);
  }
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome) << "still running " << moment_limit.count()
                       << " s after the display went away; its errors so far: " << game->err();
  EXPECT_EQ(outcome->status, 1);
  EXPECT_EQ(outcome->err, "quarnix: lost the connection to the display " + display +
                              " (its X server stopped or closed it); start quarnix again once the "
                              "desktop is running\n");
  EXPECT_EQ(outcome->out, "");
}

INSTANTIATE_TEST_SUITE_P(Ways, LosingTheDisplay,
                         ::testing::Values(Loss{"ServerKilledInPlay", true, SIGKILL},
                                           Loss{"ServerShutDownAtTheStart", false, SIGTERM},
                                           Loss{"ConnectionClosedByTheServerInPlay", true, 0}),
                         [](const ::testing::TestParamInfo<Loss>& p) {
                           return std::string(p.param.name);
                         });

// Another program destroying the game's window, as `xdotool windowclose` does: the game has
// nothing left to draw into and ends with one line, not Xlib's six.
class DestroyingTheWindow : public Playing, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyingTheWindow, EndsTheProgramWithOneLineSayingSoAndStatusOne) {
  launch_in(GetParam());
  XDestroyWindow(x->x(), window);
  XSync(x->x(), False);
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome) << "still running " << moment_limit.count()
                       << " s after its window was destroyed; its errors so far: " << game->err();
  EXPECT_EQ(outcome->status, 1);
  EXPECT_EQ(outcome->err, "quarnix: the game's window is gone, destroyed by another program (the "
                          "X server answered BadWindow (invalid Window parameter)); start quarnix "
                          "again\n");
  EXPECT_EQ(outcome->out, "");
}

INSTANTIATE_TEST_SUITE_P(InAnyState, DestroyingTheWindow, ::testing::Values(false, true),
                         state_name);

} // namespace
} // namespace quarnix::testing
