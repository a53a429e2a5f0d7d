// What a test sees and does on an X display, as a player and the window manager would: the
// managed windows, their places, properties and pixels, the pointer, and input through xdotool.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "quarnix/images/image.hpp"
#include "x_session.hpp"

namespace quarnix::testing {

// A window's place on the screen and size, as xwininfo reports it.
struct Geometry {
  std::string name; // the title, as xwininfo quotes it
  int x = 0;        // absolute upper-left corner of the inner area
  int y = 0;
  int width = 0;
  int height = 0;
};

class XWindowInspector {
public:
  // Connects to the session's display. Throws std::runtime_error when it cannot, or when the
  // server has no XFixes extension, which shows whether the pointer is hidden.
  explicit XWindowInspector(const XSession& session);
  ~XWindowInspector();
  XWindowInspector(const XWindowInspector&) = delete;
  XWindowInspector& operator=(const XWindowInspector&) = delete;

  Display* x() const { return x_; }

  // The managed top-level window of process pid, once it is viewable; empty after limit.
  std::optional<Window> window_of(pid_t pid, std::chrono::milliseconds limit);
  // The first managed top-level window that is viewable and wanted; empty after limit.
  std::optional<Window> window_where(const std::function<bool(Window)>& wanted,
                                     std::chrono::milliseconds limit);
  Geometry xwininfo(Window w) const;
  // The window manager's frame around the window (the window itself when it has none).
  Geometry frame(Window w) const;

  // What the screen shows of the window, or of a part of it, 0x00RRGGBB.
  Image grab(Window w) const;
  Image grab(Window w, int x, int y, int width, int height) const;
  // Whether the pointer is drawn invisible where it is now (XFixes' current cursor image).
  bool pointerhidden() const;

  // Runs xdotool with these arguments on this display; throws when it fails.
  void xdotool(const std::vector<std::string>& args) const;
  // Moves the pointer to (px, py) of w's inner area and returns once the X server has it there.
  void pointer_to(Window w, int px, int py) const;
  // Asks the window manager to maximise the window, and to close it (as its close button does).
  void maximise(Window w) const;
  void close(Window w) const;

  // Properties of a window: 32-bit values (CARDINAL, WINDOW) and the class hint.
  std::vector<long> cardinals(Window w, const char* property) const;
  std::pair<std::string, std::string> window_class(Window w) const;

private:
  void wm_message(Window w, const char* type, const std::vector<long>& data) const;

  std::map<std::string, std::optional<std::string>> env_; // the session's, for xdotool and xwininfo
  std::string display_;
  Display* x_ = nullptr;
};

// Writes pixels to a PNG file for a failing test's reader; returns the path or "".
std::string save_picture(const Image& pixels, const std::string& name);

} // namespace quarnix::testing
