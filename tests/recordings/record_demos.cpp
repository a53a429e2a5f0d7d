// Records the games the tests keep in this folder, each the real quarnix --record in an X server
// of its own with openbox: two played through the X server as a player plays (xdotool's pointer,
// clicks and keys, the player looking at the window's pixels), and one to level 85 played by the
// aiming bot (record_bot_game). Each recording is then run through the console's library and
// checked for what its game was meant to hold.
// Usage: record_demos QUARNIX RECORD_BOT_GAME OUT_DIR [short|every_event|level85]...
//   (tests/recordings/refresh.sh BUILD_DIR runs it and writes each recording's final record)
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "child_process.hpp"
#include "game_replays.hpp"
#include "quarnix/rules/constants.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "x_session.hpp"
#include "x_window_inspector.hpp"

namespace {

using namespace std::chrono_literals;
using quarnix::Image;
using quarnix::testing::ChildProcess;
using quarnix::testing::XSession;
using quarnix::testing::XWindowInspector;

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// Below the frame and above the credits, where the pointer is over the bare window: every
// motion there reaches the ship.
constexpr int bare_y = 572;

// The middle of an element, in the window's pixels.
std::pair<int, int> middle(quarnix::ElementId id) {
  const quarnix::ElementDesign& d = quarnix::design(id);
  return {(d.left + d.width / 2) / quarnix::twips_per_pixel,
          (d.top + d.height / 2) / quarnix::twips_per_pixel};
}

// A player at the game's window: what it sees, and its mouse and keyboard through xdotool.
class Player {
public:
  Player(const XSession& session, const std::string& program, const std::string& file)
      : x_(session) {
    auto env = session.env();
    env["LSAN_OPTIONS"] = "suppressions=" QUARNIX_LSAN_SUPPRESSIONS;
    game_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{program, "--record", file}, env);
    const auto w = x_.window_of(game_->pid(), quarnix::testing::start_limit);
    if (!w) {
      fail("no window from " + program + ": " + game_->err());
    }
    window_ = *w;
    see([](const Image& p) { return p.at(8, 48) == 0xFFFF00; }, "the first frame");
    x_.xdotool({"windowactivate", "--sync", std::to_string(window_)});
  }

  Image look() const { return x_.grab(window_); }
  template <class Check> void see(Check check, const char* what) {
    if (!quarnix::testing::wait_for([&] { return check(look()); }, 20s)) {
      fail(std::string("not seen: ") + what);
    }
  }

  void move(int px, int py) { x_.pointer_to(window_, px, py); }
  void move(std::pair<int, int> at) { move(at.first, at.second); }
  void click() { x_.xdotool({"click", "1"}); }
  void press() { x_.xdotool({"mousedown", "1"}); }
  void release() { x_.xdotool({"mouseup", "1"}); }
  void key(const std::string& name) { x_.xdotool({"key", name}); }
  static void pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

  // Whether a game is in play: the energy bar's first pixel is green until the game over.
  bool playing() const { return look().at(522, 10) == 0x00FF00; }

  // Keeps the ship under the lowest enemy it sees until the game is over, without firing.
  void seek_contact() {
    const auto give_up = std::chrono::steady_clock::now() + 20min;
    while (playing()) {
      if (std::chrono::steady_clock::now() > give_up) {
        fail("no game over after 20 minutes of contact");
      }
      const Image p = look();
      // The lowest row above the ship's with anything but black, the frame's and the shots'
      // yellow: an enemy's, whose left edge lies a little left of the first such pixel.
      std::optional<int> seen;
      for (int y = 505; y > 49 && !seen; --y) {
        for (int px = 9; px < 688; ++px) {
          const std::uint32_t c = p.at(px, y);
          if (c != 0 && c != 0xFFFF00) {
            seen = px;
            break;
          }
        }
      }
      if (seen) {
        move(std::max(*seen - 12, 8), bare_y);
      }
      pause(15ms);
    }
  }

  // Closes the window as its close button does, and checks that the program ended well.
  void close() {
    x_.close(window_);
    const auto outcome = game_->wait(60s);
    if (!outcome) {
      fail("the game did not end after its window was closed");
    }
    if (outcome->status != 0 || !outcome->err.empty()) {
      fail("the game ended with status " + std::to_string(outcome->status) + ": " + outcome->err);
    }
  }

private:
  XWindowInspector x_;
  std::unique_ptr<ChildProcess> game_;
  Window window_ = 0;
};

// Start, a little steering, shots across the field, and the window closed.
void record_short(Player& player) {
  player.move(200, 420);
  Player::pause(400ms);
  player.move(middle(quarnix::element::Cmdstart));
  player.click();
  player.see([](const Image& p) { return p.at(522, 10) == 0x00FF00; }, "the game started");
  for (int n = 0; n < 12; ++n) {
    player.move(60 + 50 * n, bare_y);
    Player::pause(150ms);
    player.click();
    Player::pause(250ms);
  }
  Player::pause(800ms);
}

// Input of every kind: the pointer over the first screen and off the window, a press on Start
// taken back, Tab and Shift+Tab, S, clicks on the field, on labels, on the credits and beside
// the frame, keys that do nothing in play; two games played to their end by contact, New game
// by the mouse and by N, Start by Enter and by Space; the mouse leaving and coming back.
void record_every_event(Player& player) {
  using namespace quarnix::element;
  player.move(100, 420);
  Player::pause(300ms);
  player.key("Tab");
  player.key("shift+Tab");
  player.move(-40, 300); // off the window
  Player::pause(200ms);
  player.move(middle(Cmdstart));
  player.press();
  player.move(60, 300); // released away from the button: no click
  player.release();
  Player::pause(300ms);
  player.key("s");
  player.see([](const Image& p) { return p.at(522, 10) == 0x00FF00; }, "the first game");
  for (const auto& [px, py] : std::vector<std::pair<int, int>>{
           {300, 300}, {120, bare_y}, {500, 200}, {3, 300}, {690, 400}}) {
    player.move(px, py);
    player.click();
    Player::pause(200ms);
  }
  for (const quarnix::ElementId label : {Lblscore1, Lblhigh2, Lblotsikko, Lblcopy, Lblwritten}) {
    player.move(middle(label));
    player.click();
    Player::pause(150ms);
  }
  for (const char* key : {"space", "Return", "n", "Tab", "alt+s", "ctrl+s"}) {
    player.key(key);
    Player::pause(100ms);
  }
  player.move(760, 300); // off the window on the right, and back
  Player::pause(300ms);
  player.move(400, bare_y);
  player.seek_contact();

  // The first game over: a click on its label does nothing; New game by the mouse, Start by
  // Enter on the focused button.
  player.move(middle(Lblgameover));
  player.click();
  player.key("Tab");
  player.key("shift+Tab");
  Player::pause(300ms);
  player.move(middle(Cmdnew));
  player.click();
  player.see([](const Image& p) { return p.at(522, 10) != 0x00FF00; }, "the first screen");
  Player::pause(300ms);
  player.key("Return");
  player.see([](const Image& p) { return p.at(522, 10) == 0x00FF00; }, "the second game");
  for (int n = 0; n < 6; ++n) {
    player.move(100 + 90 * n, bare_y);
    player.click();
    Player::pause(200ms);
  }
  player.seek_contact();

  // The second game over: New game by its access key, Start by Space.
  Player::pause(300ms);
  player.key("n");
  Player::pause(300ms);
  player.key("space");
  player.see([](const Image& p) { return p.at(522, 10) == 0x00FF00; }, "the third game");
  player.move(300, bare_y);
  player.click();
  Player::pause(600ms);
  player.move(-20, -20);
  Player::pause(300ms);
}

// The recording's final record, as the console replays it; throws when it cannot be played or
// does not end as it says it does.
quarnix::Record played(const std::string& file) {
  const quarnix::testing::ConsoleReplay replay =
      quarnix::testing::replay_in_console(quarnix::testing::slurp(file));
  if (!replay.error.empty() || !replay.difference.empty()) {
    fail(file + ": " + replay.error + replay.difference);
  }
  return replay.record;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr
        << "usage: record_demos QUARNIX RECORD_BOT_GAME OUT_DIR [short|every_event|level85]...\n";
    return 2;
  }
  const std::string quarnix = argv[1], bot = argv[2], out = argv[3];
  std::vector<std::string> names(argv + 4, argv + argc);
  if (names.empty()) {
    names = {"short", "every_event", "level85"};
  }
  try {
    if (const std::string missing = XSession::unavailable(); !missing.empty()) {
      fail(missing);
    }
    XSession session;
    for (const std::string& name : names) {
      const std::string file = (std::filesystem::path(out) / (name + ".qrec")).string();
      std::cout << "recording " << file << std::endl;
      if (name == "level85") {
        auto env = session.env();
        env["LSAN_OPTIONS"] = "suppressions=" QUARNIX_LSAN_SUPPRESSIONS;
        ChildProcess game({bot, file}, env);
        const auto outcome = game.wait(30min);
        if (!outcome || outcome->status != 0) {
          fail("the bot's game did not end well: " + game.err());
        }
        std::cout << game.out();
      } else if (name == "short" || name == "every_event") {
        Player player(session, quarnix, file);
        (name == "short" ? record_short : record_every_event)(player);
        player.close();
      } else {
        fail("no demo called " + name);
      }
      const quarnix::Record r = played(file);
      std::cout << "  " << std::filesystem::file_size(file) << " bytes; level " << r.levelindex + 1
                << ", score " << r.score << ", hi-score " << r.hiscore << std::endl;
      if (name == "level85" && r.levelindex != quarnix::maxlevelindex) {
        fail(file + " ends before level 85");
      }
      const std::string text = quarnix::script::read_recording_file(file);
      const auto lines = [&text](const std::string& line) {
        std::size_t count = 0;
        for (std::size_t at = text.find("\n" + line + "\n"); at != std::string::npos;
             at = text.find("\n" + line + "\n", at + 1)) {
          ++count;
        }
        return count;
      };
      if (name == "every_event" &&
          (lines("newgame") != 2 || lines("startgame") != 3 || !r.Picown.visible)) {
        fail(file + " does not hold two game overs and a third game in play");
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "record_demos: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
