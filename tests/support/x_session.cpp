// Xvfb with its resources and openbox, started and ended for one test.
#include "x_session.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;

std::string read_display(int fd, std::chrono::milliseconds limit) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      return "";
    }
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      return "";
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return ":" + text.substr(0, text.find('\n'));
}

} // namespace

std::string XSession::unavailable(const XSessionSetup& setup) {
  for (const char* program : {"Xvfb", "openbox", "xdotool", "xwininfo"}) {
    if (!on_path(program)) {
      return std::string(program) +
             " is not installed: the real-window tests need the packages xvfb, openbox, xdotool "
             "and x11-utils (./test installs them)";
    }
  }
  if (!setup.resources.empty() && !on_path("xrdb")) {
    return "xrdb is not installed: the tests of a scaled X desktop need the package "
           "x11-xserver-utils (./test installs it)";
  }
  return "";
}

XSession::XSession(const XSessionSetup& setup) {
  int fds[2];
  if (pipe(fds) != 0) {
    throw std::runtime_error("cannot make a pipe for Xvfb");
  }
  xvfb_ = std::make_unique<ChildProcess>(std::vector<std::string>{
      "Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten", "tcp", "-screen", "0",
      std::to_string(setup.width) + "x" + std::to_string(setup.height) + "x24"});
  ::close(fds[1]);
  display_ = read_display(fds[0], start_limit);
  ::close(fds[0]);
  if (display_.empty()) {
    throw std::runtime_error("Xvfb did not start: " + xvfb_->err());
  }
  char folder[] = "/tmp/quarnix-test-openbox-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    throw std::runtime_error("cannot make a folder for openbox");
  }
  config_ = folder;
  if (!setup.resources.empty()) {
    // As a desktop's session start does it: before any client reads them.
    const std::string file = config_ + "/resources";
    std::ofstream(file) << setup.resources;
    const Outcome merged = run_program({"xrdb", "-nocpp", "-merge", file}, env(), moment_limit);
    if (merged.status != 0) {
      throw std::runtime_error("xrdb could not set the resources on " + display_ + ": " +
                               merged.err);
    }
  }
  auto openbox_env = env();
  openbox_env["XDG_CONFIG_HOME"] = config_;
  openbox_env["XDG_CACHE_HOME"] = config_;
  // openbox names itself the window manager (_NET_SUPPORTING_WM_CHECK) before its start-up is
  // done, and a window mapped in between can stay unmapped until some other X event wakes it
  // (often, on Debian 13): a client starts only once openbox has run its start-up command,
  // which it does when it is ready.
  const std::string started = config_ + "/started";
  openbox_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"openbox", "--sm-disable", "--startup", "touch '" + started + "'"},
      openbox_env);
  const bool managed = wait_for(
      [&] { return std::filesystem::exists(started) || !openbox_->running(); }, start_limit);
  if (!managed || !openbox_->running()) {
    throw std::runtime_error("openbox did not start on " + display_ + ": " + openbox_->err());
  }
}

XSession::~XSession() {
  openbox_.reset();
  xvfb_.reset();
  if (!config_.empty()) {
    std::error_code failed;
    std::filesystem::remove_all(config_, failed);
    if (failed) {
      std::fprintf(stderr, "x session: cannot remove openbox's folder %s: %s\n", config_.c_str(),
                   failed.message().c_str());
    }
  }
}

void XSession::end_server(int signal) {
  kill(xvfb_->pid(), signal);
  if (!xvfb_->wait(moment_limit)) {
    throw std::runtime_error("Xvfb on " + display_ + " did not end on signal " +
                             std::to_string(signal));
  }
  // A server that was killed leaves its lock and socket behind; they are removed unless another
  // server has taken the display over since (its lock then names another process).
  const std::string number = display_.substr(1);
  const std::string lock = "/tmp/.X" + number + "-lock";
  long owner = 0;
  if (std::ifstream(lock) >> owner && owner == xvfb_->pid()) {
    unlink(("/tmp/.X11-unix/X" + number).c_str());
    unlink(lock.c_str());
  }
}

std::map<std::string, std::optional<std::string>> XSession::env() const {
  return {{"DISPLAY", display_},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"SDL_VIDEODRIVER", std::nullopt},
          {"XAUTHORITY", std::nullopt}};
}

} // namespace quarnix::testing
