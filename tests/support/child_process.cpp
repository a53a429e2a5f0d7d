// Starting, watching and stopping the programs a test runs.
#include "child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Runs programs in forked children whose output goes to temporary files, so it can be read at any
// time and no child blocks on a full pipe. The constructor starts the child, and running()
// collects its exit once and keeps it in status_. wait() and the destructor both ask running()
// first, so the process id is not signalled or waited for again after the child has been
// collected.
extern char** environ;

namespace quarnix::testing {
namespace {

// mkstemp creates the file and writes the name it chose into pattern, so the returned string is
// the real path. The file stays until the destructor unlinks it.
std::string temp_file(const char* what) {
  std::string pattern = "/tmp/quarnix-test-" + std::string(what) + "-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    throw std::runtime_error("cannot make a temporary file");
  }
  close(fd);
  return pattern;
}

// raw must come from a child that has ended. An end by SIGKILL, signal 9, gives 137.
int status_of(int raw) {
  if (WIFEXITED(raw)) {
    return WEXITSTATUS(raw);
  }
  return 128 + WTERMSIG(raw);
}

} // namespace

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::optional<std::string>>& env)
    : out_path_(temp_file("out")), err_path_(temp_file("err")) {
  // Everything the child needs is made before fork, so the child only calls what is safe there.
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    // Only the first equals sign separates, so A=b=c gives the name A and the value b=c.
    const auto eq = entry.find('=');
    if (eq != std::string::npos) {
      vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
  }
  for (const auto& [name, value] : env) {
    if (value) {
      vars[name] = *value;
    } else {
      vars.erase(name);
    }
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : vars) {
    entries.push_back(name + "=" + value);
  }
  // These hold pointers into entries and arg_copy, so neither may change before execvpe. Both
  // lists must end with a null pointer.
  std::vector<char*> envp, args;
  for (auto& e : entries) {
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);
  std::vector<std::string> arg_copy = argv;
  for (auto& a : arg_copy) {
    args.push_back(a.data());
  }
  args.push_back(nullptr);
  const pid_t parent = getpid();

  pid_ = fork();
  if (pid_ < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only a parent that dies after prctl, so a changed parent id shows
    // that it was gone already.
    if (getppid() != parent) {
      _exit(127);
    }
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path_.c_str(), O_WRONLY | O_TRUNC);
    const int err = open(err_path_.c_str(), O_WRONLY | O_TRUNC);
    if (in < 0 || out < 0 || err < 0) {
      _exit(127);
    }
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The program is sought in the PATH of the calling process, not in the one passed in envp.
    execvpe(args[0], args.data(), envp.data());
    // Reached only when execvpe fails. _exit leaves out the exit handlers and buffered output
    // copied from the test process.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  if (running()) {
    kill(pid_, SIGTERM);
    if (!wait(std::chrono::seconds(3))) {
      // SIGKILL cannot be caught or ignored, so the wait below needs no limit.
      kill(pid_, SIGKILL);
      int raw = 0;
      waitpid(pid_, &raw, 0);
    }
  }
  unlink(out_path_.c_str());
  unlink(err_path_.c_str());
}

bool ChildProcess::running() {
  if (status_) {
    return false;
  }
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) == pid_) {
    status_ = status_of(raw);
    return false;
  }
  return true;
}

std::optional<Outcome> ChildProcess::wait(std::chrono::milliseconds limit) {
  // The condition is tested before the clock, so even a limit of zero polls once. When it holds,
  // status_ has been set.
  if (!wait_for([this] { return !running(); }, limit)) {
    return std::nullopt;
  }
  return Outcome{*status_, out(), err()};
}

std::string ChildProcess::out() const { return slurp(out_path_); }
std::string ChildProcess::err() const { return slurp(err_path_); }

Outcome run_program(const std::vector<std::string>& argv,
                    const std::map<std::string, std::optional<std::string>>& env,
                    std::chrono::milliseconds limit) {
  ChildProcess child(argv, env);
  if (auto outcome = child.wait(limit)) {
    return *outcome;
  }
  // The output is what was written up to the limit; the child is stopped as this function returns.
  return Outcome{-1, child.out(), child.err()};
}

bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (access((dir + "/" + name).c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

} // namespace quarnix::testing
