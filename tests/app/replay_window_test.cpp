// The program's recordings in its real window, in an X server with openbox: each kept game
// replayed ends as recorded, its last picture the console's picture of its final record, the
// player's input left out; a game played there records itself; a disk that fails says so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "game_replays.hpp"
#include "private_temp.hpp"
#include "real_window.hpp"

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;

using ReplayWindow = RealWindow;

TEST_F(ReplayWindow, EachKeptGameEndsAsRecordedWithTheConsolesLastPicture) {
  for (const KeptGame& kept : kept_games()) {
    SCOPED_TRACE(kept.name);
    const auto started = std::chrono::steady_clock::now();
    launch(kept.argv(QUARNIX_PROGRAM), 1);
    if (HasFatalFailure()) {
      return;
    }
    EXPECT_EQ(x->xwininfo(window).name, "Quarnix (replay)");
    if (kept.speed == 1) {
      // The player's mouse and keys reach the window and are left out of the replay.
      pointer_to(start_x, start_y);
      click();
      x->xdotool({"key", "s", "n", "Tab", "space"});
      ASSERT_TRUE(wait_for([&] { return game->out() == replay_matched; }, kept.limit()))
          << game->out() << game->err();
      EXPECT_GE(std::chrono::steady_clock::now() - started, kept.played_for())
          << "faster than it was played";
    }
    expect_replay_ended_as_recorded(kept, replay_matched);
  }
}

// Start, moves and shots through the X server, then the close: the file is a whole recording
// of what was played, which the console replays as it ends.
TEST_F(ReplayWindow, AGamePlayedInTheWindowIsRecorded) {
  const std::string file = private_temp_path("replay_window_test", ".qrec").string();
  launch({QUARNIX_PROGRAM, "--record", file}, 1);
  ASSERT_FALSE(HasFatalFailure());
  start_by_click();
  for (const int left : {200, 410}) {
    pointer_to(left, 572);
    ASSERT_TRUE(seen([&](const Image& p) { return ship_at(p, left).empty(); }, "the ship"));
    click();
  }
  x->close(window);
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->status, 0);
  EXPECT_EQ(outcome->err, "");
  const std::string text = slurp(file);
  std::remove(file.c_str());
  EXPECT_NE(text.find("\nstartgame\n"), std::string::npos);
  EXPECT_NE(text.find("\npointermove 6150\n"), std::string::npos); // 410 pixels, in twips
  EXPECT_NE(text.find("\nclickfire\n"), std::string::npos);
  const auto replayed = replay_in_console(text);
  ASSERT_TRUE(replayed.error.empty()) << replayed.error;
  EXPECT_EQ(replayed.difference, "");
  EXPECT_EQ(replayed.record.Picown.left, 6150.0f);
}

TEST_F(ReplayWindow, ADiskThatFailsSaysSoInOneLine) {
  launch({QUARNIX_PROGRAM, "--record", "/dev/full"}, 1);
  ASSERT_FALSE(HasFatalFailure());
  start_by_click();
  EXPECT_EQ(game->err(), ""); // nothing is written before the game over or the close
  x->close(window);
  const auto outcome = game->wait(moment_limit);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->status, 1);
  EXPECT_EQ(outcome->err, "quarnix: cannot write the recording '/dev/full': No space left on "
                          "device; the game plays on, and the recording is lost\n");
}

} // namespace
} // namespace quarnix::testing
