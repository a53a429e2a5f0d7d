// The fixture of the real-window tests: the program quarnix in its own X server with openbox,
// and the pictures it should show, drawn by the window's own canvas for comparison.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "game_replays.hpp"
#include "quarnix/rules/record.hpp"
#include "quarnix/window/draw/canvas.hpp"
#include "x_session.hpp"
#include "x_window_inspector.hpp"

namespace quarnix::testing {

constexpr int start_x = 348, start_y = 300; // the middle of the Start button, designed pixels

// Fingers for a window that takes them from a file (tests/window_platform/touch_host.cpp): each
// call appends a line, as a touchscreen's driver would queue the finger event. Places are in
// the window's units.
class FingerFeed {
public:
  FingerFeed();
  ~FingerFeed();
  FingerFeed(const FingerFeed&) = delete;
  FingerFeed& operator=(const FingerFeed&) = delete;

  const std::string& path() const { return path_; }
  // The same file as a Windows program under Wine names it.
  std::string windows_path() const;

  void down(int finger, double x, double y) { add("down", finger, x, y); }
  void move(int finger, double x, double y) { add("move", finger, x, y); }
  void up(int finger, double x, double y) { add("up", finger, x, y); }

private:
  void add(const char* kind, int finger, double x, double y);
  std::string path_;
};

class RealWindow : public ::testing::Test {
public:
  // Skips the test for what is missing (a sentence; empty when nothing is), except in CI,
  // where that is a failure. The caller goes on only while !IsSkipped() && !HasFatalFailure().
  static void needs(const std::string& missing);

protected:
  // Skips when there is no Xvfb here, except in CI, where that is a failure.
  void SetUp() override;
  void TearDown() override;

  // The session the test runs in: the default screen without resources, unless a fixture says
  // otherwise.
  virtual XSessionSetup session_setup() const { return {}; }

  // Starts quarnix (the one built here, or the program given) and returns once its window is
  // shown with its first frame on it.
  void launch();
  void launch(const std::string& program);
  // Starts argv[0] with argv's arguments and returns once its window is shown with its first
  // frame on it, drawn at scale.
  void launch(const std::vector<std::string>& argv, int scale);
  // Waits up to limit for the window of the game started as program, then for its first frame
  // drawn at scale, and keeps the window.
  void await_first_frame(const std::string& program, std::chrono::milliseconds limit, int scale);

  // Waits until the window's inner area satisfies check (given a fresh grab each time);
  // returns whether it did within moment_limit, saving the last picture on failure. again,
  // where given, is done with each picture that fails the check, before the next grab: an input
  // made again where the first may have met what the test cannot rule out (an enemy under the
  // pointer, a flight that fell between two grabs).
  template <class Check> bool seen(Check check, const char* what) {
    return seen(check, what, [](const Image&) {});
  }
  template <class Check, class Again> bool seen(Check check, const char* what, Again again);

  // The inner area's pixel (x, y) on the screen, for xdotool.
  void pointer_to(int x, int y);
  void click() { x->xdotool({"click", "1"}); }
  void press() { x->xdotool({"mousedown", "1"}); }
  void release() { x->xdotool({"mouseup", "1"}); }
  // Clicks Start and waits for the ship at its place at the start.
  void start_by_click();
  // Fires (the pointer where a click fires) and returns whether two grabs of one flight showed
  // a shot in column x, the second higher than the first. A shot crosses the playfield in
  // 313 ms, which a busy machine can spend between two grabs: it fires again whenever a grab
  // shows no shot in the column.
  bool shot_rises(int x);
  // Maps another window at the screen's upper left, away from the game's, and gives it the
  // focus.
  void focus_another_window();
  // In a window at scale 1 that takes its fingers from feed, at its start screen: a tap on
  // Start starts a game, a finger steers the ship by its own movement, and a second finger
  // fires a rising shot while the ship stays.
  void expect_fingers_steer_and_fire(FingerFeed& feed);
  // For a replay of kept: waits for matched on the program's output (the line that it ended as
  // recorded), for the window's picture to be the canvas's of the final record with no focus
  // and no button pressed (the console's screenshot) and for the title to say so; then closes
  // the window and expects status 0 with nothing on standard error.
  void expect_replay_ended_as_recorded(const KeptGame& kept, const std::string& matched);

  // Expects the window manager's frame round the window to have a title bar and to stand
  // centred on the screen within a pixel, except that it may stand lower by up to
  // twice_lower / 2 pixels.
  void expect_centred_frame(int twice_lower = 1);
  // Expects the window's _NET_WM_ICON to hold the window icon at 32 and at 16 pixels, each
  // pixel for pixel; with large_first, as its first two images in that order.
  void expect_icons(bool large_first);

  // The test's X server with openbox, and its view of the windows there (closed first).
  std::optional<XSession> session;
  std::optional<XWindowInspector> x;
  std::unique_ptr<ChildProcess> game;
  Window window = 0;
};

// What the canvas draws for a record, with the focus mark on focused and pressed drawn sunken.
Image drawn(const Record& record, std::optional<ElementId> focused,
            std::optional<ElementId> pressed = std::nullopt);
// The start screen as the window first shows it: loadgame's record, the focus on Start.
const Image& start_screen();
// The start screen with Start held down.
const Image& start_screen_pressed();

// "" when the w × h pixels of got at (gx, gy) equal those of want at (wx, wy), otherwise the
// number that differ and the first of them.
std::string differs(const Image& got, int gx, int gy, const Image& want, int wx, int wy, int w,
                    int h);
// The designed picture in got's upper-left 697·scale × 608·scale pixels, one pixel for each
// scale × scale block, when every block is one colour; otherwise empty, with why set to the
// first block that is not (or to the picture's size, when it is smaller).
std::optional<Image> descaled(const Image& got, int scale, std::string* why = nullptr);
// "" when got's upper-left 697·scale × 608·scale pixels are the designed picture want, every
// pixel of it a scale × scale block; otherwise what differs first.
std::string differs_at_scale(const Image& got, int scale, const Image& want);
// "" when the ship is drawn with its left edge at pixel column left.
std::string ship_at(const Image& got, int left);
// The topmost row of column x between the playfield's frame and the ship's row, where a shot is
// drawn; empty when no shot is there.
std::optional<int> shot_top(const Image& got, int x);

template <class Check, class Again>
bool RealWindow::seen(Check check, const char* what, Again again) {
  Image last;
  bool looked = false;
  const bool ok = wait_for(
      [&] {
        if (looked) {
          again(last);
        }
        last = x->grab(window);
        looked = true;
        return !last.pixels.empty() && check(last);
      },
      moment_limit);
  if (!ok) {
    ADD_FAILURE() << "not seen within " << moment_limit.count() << " s: " << what
                  << "; last picture: "
                  << save_picture(last,
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  return ok;
}

} // namespace quarnix::testing
