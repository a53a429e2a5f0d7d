// A private X server with a real window manager for one test: Xvfb on a display of its own,
// openbox managing it, and the means to look at windows and drive them as a player would.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace quarnix::testing {

// Pixels 0xRRGGBB, row-major.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;

  std::uint32_t at(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

// A window's place on the screen and size, as xwininfo reports it.
struct Geometry {
  std::string name; // the title, as xwininfo quotes it
  int x = 0;        // absolute upper-left corner of the inner area
  int y = 0;
  int width = 0;
  int height = 0;
};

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

  // Why the session cannot run here (Xvfb or openbox missing, or xrdb when resources are to be
  // set), or empty when it can.
  static std::string unavailable(const XSessionSetup& setup = {});

  // Starts Xvfb with -displayfd (it picks a free display) and -noreset, merges the resources,
  // then starts openbox, and returns once openbox manages the screen. Throws
  // std::runtime_error when any of it fails.
  explicit XSession(const XSessionSetup& setup = {});
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const std::string& display() const { return display_; }
  Display* x() const { return x_; }
  // The environment for a program that should open its window here, under X11.
  std::map<std::string, std::optional<std::string>> env() const;

  // The managed top-level window of process pid, once it is viewable; empty after limit.
  std::optional<Window> window_of(pid_t pid, std::chrono::milliseconds limit);
  // The first managed top-level window that is viewable and wanted; empty after limit.
  std::optional<Window> window_where(const std::function<bool(Window)>& wanted,
                                     std::chrono::milliseconds limit);
  Geometry xwininfo(Window w) const;
  // The window manager's frame around the window (the window itself when it has none).
  Geometry frame(Window w) const;

  Pixels grab(Window w) const;
  Pixels grab(Window w, int x, int y, int width, int height) const;
  // Whether the pointer is drawn invisible where it is now (XFixes' current cursor image).
  bool pointerhidden() const;

  // Runs xdotool with these arguments on this display; throws when it fails.
  void xdotool(const std::vector<std::string>& args) const;
  // Moves the pointer to (px, py) of w's inner area and returns once the X server has it there.
  void pointer_to(Window w, int px, int py) const;
  // Asks the window manager to maximise the window, and to close it (as its close button does).
  void maximise(Window w) const;
  void close(Window w) const;

  // Ends the X server with signal (SIGKILL as in a crash, SIGTERM as in a shutdown) once this
  // session's own connection is closed, and waits for it; nothing here may be used after.
  void end_server(int signal);

  // Properties of a window: 32-bit values (CARDINAL, WINDOW) and the class hint.
  std::vector<long> cardinals(Window w, const char* property) const;
  std::pair<std::string, std::string> window_class(Window w) const;

private:
  void wm_message(Window w, const char* type, const std::vector<long>& data) const;

  std::string config_; // openbox's own configuration folder, empty
  std::unique_ptr<ChildProcess> xvfb_;
  std::unique_ptr<ChildProcess> openbox_;
  std::string display_;
  Display* x_ = nullptr;
};

// Writes pixels to a PNG file for a failing test's reader; returns the path or "".
std::string save_picture(const Pixels& pixels, const std::string& name);

} // namespace quarnix::testing
