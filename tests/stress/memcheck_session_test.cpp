// The real program under valgrind's memcheck in its own X server with openbox, played as a
// person would: Start, play until the game is over, New game, Start again, close. Memcheck must
// find no invalid access, no use of uninitialised values and no memory definitely lost, but for
// what the libraries named in valgrind.supp keep for themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "child_process.hpp"
#include "private_temp.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/steering.hpp"
#include "x_session.hpp"
#include "x_window_inspector.hpp"

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t yellow = 0xFFFF00;
constexpr std::uint32_t orange = 0xFF8000;  // the Start button's face
constexpr std::uint32_t magenta = 0xFF00FF; // the New game button's face

// Most of the button's box in its face colour: shown, whatever its caption and focus mark.
bool button_shown(const Image& p, ElementId id, std::uint32_t face) {
  const ElementDesign& d = design(id);
  if (p.width < inner_width_pixels || p.height < inner_height_pixels) {
    return false;
  }
  int faced = 0;
  for (int y = d.top / 15; y < (d.top + d.height) / 15; ++y) {
    for (int x = d.left / 15; x < (d.left + d.width) / 15; ++x) {
      faced += p.at(x, y) == face ? 1 : 0;
    }
  }
  return 2 * faced > (d.width / 15) * (d.height / 15);
}

// The lowest enemy above the ship's row: the first pixel, from the bottom, that is neither the
// black background nor the yellow of the frame and the shots. Its column, or -1 for none.
int lowest_enemy(const Image& p) {
  for (int y = 505; y > 48; --y) {
    for (int x = 9; x < 688; ++x) {
      const std::uint32_t c = p.at(x, y);
      if (c != 0 && c != yellow) {
        return x;
      }
    }
  }
  return -1;
}

class Memcheck : public ::testing::Test {
protected:
  void SetUp() override {
    // The program was named at configure time: its absence is a fault of the setup, not a
    // tool this machine lacks.
    if (!std::ifstream(QUARNIX_MEMCHECK_PROGRAM)) {
      FAIL() << "no build of quarnix without sanitizers at " QUARNIX_MEMCHECK_PROGRAM
                " (build it: cmake --preset memcheck && cmake --build --preset memcheck)";
    }
    std::string why = XSession::unavailable();
    if (why.empty() && !on_path("valgrind")) {
      why = "valgrind is not installed (./test installs it)";
    }
    if (!why.empty()) {
      if (std::getenv("CI") != nullptr) {
        FAIL() << why;
      }
      GTEST_SKIP() << why;
    }
    session.emplace();
    x.emplace(*session);
  }

  void pointer_to(int px, int py) { x->pointer_to(window, px, py); }
  void click_on(ElementId id) {
    const ElementDesign& d = design(id);
    pointer_to((d.left + d.width / 2) / 15, (d.top + d.height / 2) / 15);
    x->xdotool({"click", "1"});
  }
  template <class Check> bool until(Check check, std::chrono::milliseconds limit) {
    return wait_for([&] { return check(x->grab(window)); }, limit);
  }

  std::optional<XSession> session;
  std::optional<XWindowInspector> x; // closed before the session ends
  Window window = 0;
};

TEST_F(Memcheck, ScriptedSessionOfTheRealProgram) {
  const std::string log = private_temp_path("quarnix-memcheck", ".log").string();
  ChildProcess game({"valgrind", "--tool=memcheck", "--error-exitcode=99", "--track-origins=yes",
                     "--leak-check=full", "--show-leak-kinds=definite",
                     "--errors-for-leak-kinds=definite", "--num-callers=40",
                     // libdbus forks to look for a session bus; its child is not the game.
                     "--child-silent-after-fork=yes", "--suppressions=" QUARNIX_VALGRIND_SUPP,
                     "--gen-suppressions=all", "--log-file=" + log, QUARNIX_MEMCHECK_PROGRAM},
                    session->env());
  const auto w = x->window_of(game.pid(), 120s);
  ASSERT_TRUE(w) << "no window from quarnix under valgrind; " << game.err() << slurp(log);
  window = *w;
  ASSERT_TRUE(until([](const Image& p) { return button_shown(p, element::Cmdstart, orange); }, 60s))
      << "no start screen: " << save_picture(x->grab(window), "memcheck-start");

  // Start with the access key, then meet the enemies until the energy is gone.
  x->xdotool({"key", "--window", std::to_string(window), "s"});
  ASSERT_TRUE(
      until([](const Image& p) { return !button_shown(p, element::Cmdstart, orange); }, 30s));
  const auto give_up = std::chrono::steady_clock::now() + 240s;
  bool over = false;
  int moves = 0;
  while (!over && std::chrono::steady_clock::now() < give_up) {
    const Image p = x->grab(window);
    over = button_shown(p, element::Cmdnew, magenta);
    if (const int enemy = lowest_enemy(p); !over && enemy >= 0) {
      // The ship's left goes to the pointer; a row below the frame is bare at every x.
      pointer_to(std::max(8, enemy - 20), steering_span().row);
      x->xdotool({"click", "1"}); // shots in flight check contact on every tick too
      ++moves;
    }
  }
  ASSERT_TRUE(over) << "the game did not end after " << moves << " moves into contact";

  click_on(element::Cmdnew);
  ASSERT_TRUE(
      until([](const Image& p) { return button_shown(p, element::Cmdstart, orange); }, 30s));
  click_on(element::Cmdstart);
  ASSERT_TRUE(
      until([](const Image& p) { return !button_shown(p, element::Cmdstart, orange); }, 30s));
  for (int i = 0; i < 20; ++i) {
    pointer_to(40 + 30 * i, steering_span().row);
    x->xdotool({"click", "1"});
  }

  x->close(window);
  const auto outcome = game.wait(120s);
  ASSERT_TRUE(outcome) << "quarnix did not end after the close request";
  const std::string report = slurp(log);
  EXPECT_EQ(outcome->status, 0) << "memcheck found errors (status 99) or the program failed:\n"
                                << outcome->err << report;
  EXPECT_NE(report.find("ERROR SUMMARY: 0 errors"), std::string::npos) << report;
  // The figures for the record: what was in use at exit, and what the suppressions took.
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    for (const char* key :
         {"in use at exit", "total heap usage", "definitely lost", "indirectly lost",
          "possibly lost", "still reachable", "suppressed:", "ERROR SUMMARY"}) {
      if (line.find(key) != std::string::npos) {
        std::cout << "memcheck:" << line.substr(line.find(' ')) << "\n";
        break;
      }
    }
  }
  std::cout << "memcheck: " << moves << " moves into contact until the game over\n";
  // A failure's log stays for a look; it was printed above as well.
  if (!HasFailure()) {
    std::remove(log.c_str());
  }
}

} // namespace
} // namespace quarnix::testing
