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
  // The build was named to this one, so a missing program is a failure, not a reason to skip.
  if (!IsSkipped() && !HasFatalFailure() && !std::filesystem::exists(program)) {
    FAIL() << "no " << program << ": build it first (./test does)";
  }
}

void WineWindow::TearDown() {
  game.reset();
  if (!session_.empty()) {
    run_program({QUARNIX_WINE_RUN, "--end-session", session_});
  }
  RealWindow::TearDown();
}

void WineWindow::launch_exe(const std::string& program, const std::vector<std::string>& args,
                            int scale) {
  start_exe(program, args);
  // The first program of a session starts Wine's own helper processes, which takes a while.
  await_first_frame(program, start_limit, scale);
}

// A Wine session of the test's own: Wine's desktop process, started by the first program of a
// session, stays on that program's X server, and must not outlive it into another test.
std::map<std::string, std::optional<std::string>> WineWindow::session_env() {
  static int tests = 0;
  if (session_.empty()) {
    session_ = "test-" + std::to_string(getpid()) + "-" + std::to_string(++tests);
  }
  auto env = session->env();
  env["QUARNIX_WINE_SESSION"] = session_;
  return env;
}

void WineWindow::start_exe(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> argv{QUARNIX_WINE_RUN, program};
  argv.insert(argv.end(), args.begin(), args.end());
  game = std::make_unique<ChildProcess>(argv, session_env());
}

// Where Wine keeps the DPI of its desktop, as a desktop's display settings do on Windows. Wine
// 10 gives its monitors that DPI when its session starts (Wine 8 at once), so the session is
// started afresh for the program.
void WineWindow::set_desktop_dpi(int dpi) {
  const Outcome set =
      run_program({QUARNIX_WINE_RUN, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v",
                   "LogPixels", "/t", "REG_DWORD", "/d", std::to_string(dpi), "/f"},
                  session_env(), start_limit);
  ASSERT_EQ(set.status, 0) << "cannot set LogPixels: " << set.err;
  const Outcome restarted =
      run_program({QUARNIX_WINE_RUN, "--restart-session", session_}, {}, start_limit);
  ASSERT_EQ(restarted.status, 0) << "cannot restart the Wine session: " << restarted.err;
}

} // namespace quarnix::testing
