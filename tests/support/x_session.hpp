// A private X server with a real window manager for one test: Xvfb on a display of its own, the
// X resources a desktop sets, and openbox managing the screen.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "child_process.hpp"

namespace quarnix::testing {

// The screen of a session unless a test asks for another.
inline constexpr int default_screen_width = 1280;
inline constexpr int default_screen_height = 1024;

// The screen of a session and the X resources its desktop sets, as xrdb -merge sets them.
struct XSessionSetup {
  int width = default_screen_width;
  int height = default_screen_height;
  std::string resources; // such as "Xft.dpi: 192\n"; none when empty
};

class XSession {
public:
  static constexpr int screen_width = default_screen_width;
  static constexpr int screen_height = default_screen_height;

  // Why the session cannot run here, or be looked at (Xvfb, openbox, xdotool or xwininfo
  // missing, or xrdb when resources are to be set), or empty when it can.
  static std::string unavailable(const XSessionSetup& setup = {});

  // Starts Xvfb with -displayfd (it picks a free display) and -noreset, merges the resources,
  // then starts openbox, and returns once openbox manages the screen. Throws
  // std::runtime_error when any of it fails.
  explicit XSession(const XSessionSetup& setup = {});
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const std::string& display() const { return display_; }
  // The environment for a program that should open its window here, under X11.
  std::map<std::string, std::optional<std::string>> env() const;

  // Ends the X server with signal (SIGKILL as in a crash, SIGTERM as in a shutdown) and waits
  // for it; nothing of the session may be used after. This process's own connections to it
  // (XWindowInspector) must be closed first: Xlib would end the process on a broken one.
  void end_server(int signal);

private:
  std::string config_; // openbox's own configuration folder, empty
  std::unique_ptr<ChildProcess> xvfb_;
  std::unique_ptr<ChildProcess> openbox_;
  std::string display_;
};

} // namespace quarnix::testing
