// A program started by a test: its output captured, its end awaited with a time limit, and
// itself stopped by its process id when the test ends, however it ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quarnix::testing {

struct Outcome {
  int status = -1; // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

class ChildProcess {
public:
  // Starts argv[0] (searched in PATH) with the test's environment changed by env: a value sets
  // a variable, std::nullopt removes it. Its standard input is /dev/null; its output goes to
  // files read by outcome(). The child is ended if the test process dies first.
  ChildProcess(const std::vector<std::string>& argv,
               const std::map<std::string, std::optional<std::string>>& env = {});
  // Stops a child still running (SIGTERM, then SIGKILL) and waits for it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Waits up to limit for the child to end; empty if it is still running then.
  std::optional<Outcome> wait(std::chrono::milliseconds limit);
  bool running();
  // The output so far.
  std::string out() const;
  std::string err() const;

private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string out_path_, err_path_;
};

// Runs a program to its end (at most limit) and returns what it did; status -1 if it ran over.
Outcome run_program(const std::vector<std::string>& argv,
                    const std::map<std::string, std::optional<std::string>>& env = {},
                    std::chrono::milliseconds limit = std::chrono::seconds(20));

// Whether a program of this name is found in PATH.
bool on_path(const std::string& name);

// The whole text of a file; empty when it cannot be read.
std::string slurp(const std::string& path);

// Calls condition until it holds or limit has passed; returns whether it held. Polls often:
// what it waits for is a window, a frame or an exit, each a matter of milliseconds. This is the
// one way the tests wait for what a program does in real time: for what they expect to see,
// never for a fixed time followed by one look.
template <class Condition> bool wait_for(Condition condition, std::chrono::milliseconds limit);

// The limits of those waits. A wait ends as soon as what it waits for comes, so a limit costs
// nothing then and matters only when something never comes; each is what a machine whose every
// core is busy with other work still keeps within, many times what an idle one takes.
// For what takes an idle machine a moment: a window, a frame, a change of the picture, an exit.
inline constexpr std::chrono::seconds moment_limit{20};
// For what takes it seconds: a server or window manager starting, a Wine session's first
// program, whose helper processes start with it.
inline constexpr std::chrono::seconds start_limit{90};

} // namespace quarnix::testing

#include <thread>

template <class Condition>
bool quarnix::testing::wait_for(Condition condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) {
      return true;
    }
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
