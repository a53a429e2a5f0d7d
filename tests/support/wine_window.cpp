// Starting a Windows program under Wine for a real-window test, and ending its Wine session.
#include "wine_window.hpp"

#include <unistd.h>

#include <filesystem>

namespace quarnix::testing {

using namespace std::chrono_literals;

void WineWindow::needs_program(const std::string& program) {
  if (IsSkipped() || HasFatalFailure()) {
    return;
  }
  needs(std::filesystem::exists("/usr/lib/wine/wine64")
            ? ""
            : "Wine is not installed: run tools/windows/deps.sh (./test does)");
  if (!IsSkipped() && !HasFatalFailure()) {
    needs(std::filesystem::exists(program) ? "" : "no " + program + " (./test makes it)");
  }
}

void WineWindow::TearDown() {
  game.reset();
  if (!session_.empty()) {
    runprogram({QUARNIX_WINE_RUN, "--end-session", session_});
  }
  RealWindow::TearDown();
}

void WineWindow::launch_exe(const std::string& program) {
  start_exe(program);
  // The first program of a session starts Wine's own helper processes, which takes a moment.
  const auto w = x->windowof(game->pid(), 30s);
  ASSERT_TRUE(w) << "no window from " << program << "; its errors: " << game->err();
  window = *w;
  ASSERT_TRUE(seen([](const Pixels& p) { return p.width >= 697 && p.at(8, 48) == 0xFFFF00; },
                   "the first frame"));
}

// A Wine session of the test's own: Wine's desktop process, started by the first program of a
// session, stays on that program's X server, and must not outlive it into another test.
void WineWindow::start_exe(const std::string& program, const std::vector<std::string>& args) {
  static int tests = 0;
  session_ = "test-" + std::to_string(getpid()) + "-" + std::to_string(++tests);
  auto env = x->env();
  env["QUARNIX_WINE_SESSION"] = session_;
  std::vector<std::string> argv{QUARNIX_WINE_RUN, program};
  argv.insert(argv.end(), args.begin(), args.end());
  game = std::make_unique<ChildProcess>(argv, env);
}

} // namespace quarnix::testing
