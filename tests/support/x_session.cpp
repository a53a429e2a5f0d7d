// Xvfb, openbox and the Xlib calls that let a test see and drive a window.
#include "x_session.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "quarnix/window/draw/png_file.hpp"

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;

// A window may vanish between two requests about it; that is an answer, not a failure.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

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

Atom atom(Display* x, const char* name) { return XInternAtom(x, name, False); }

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
  XSetErrorHandler(ignore_x_error);
  int fds[2];
  if (pipe(fds) != 0) {
    throw std::runtime_error("cannot make a pipe for Xvfb");
  }
  xvfb_ = std::make_unique<ChildProcess>(std::vector<std::string>{
      "Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten", "tcp", "-screen", "0",
      std::to_string(setup.width) + "x" + std::to_string(setup.height) + "x24"});
  ::close(fds[1]);
  display_ = read_display(fds[0], 20s);
  ::close(fds[0]);
  if (display_.empty()) {
    throw std::runtime_error("Xvfb did not start: " + xvfb_->err());
  }
  x_ = XOpenDisplay(display_.c_str());
  if (x_ == nullptr) {
    throw std::runtime_error("cannot connect to Xvfb on " + display_);
  }
  int fixes_major = 5, fixes_minor = 0;
  if (XFixesQueryVersion(x_, &fixes_major, &fixes_minor) == 0) {
    throw std::runtime_error("Xvfb on " + display_ + " has no XFixes extension");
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
    const Outcome merged = run_program({"xrdb", "-nocpp", "-merge", file}, env(), 10s);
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
  const bool managed =
      wait_for([&] { return std::filesystem::exists(started) || !openbox_->running(); }, 20s);
  if (!managed || !openbox_->running()) {
    throw std::runtime_error("openbox did not start on " + display_ + ": " + openbox_->err());
  }
}

XSession::~XSession() {
  if (x_ != nullptr) {
    XCloseDisplay(x_);
  }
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
  if (x_ != nullptr) {
    XCloseDisplay(x_); // this process's own Xlib would end it on the broken connection
    x_ = nullptr;
  }
  kill(xvfb_->pid(), signal);
  if (!xvfb_->wait(10s)) {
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

std::vector<long> XSession::cardinals(Window w, const char* property) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(x_, w, atom(x_, property), 0, 1 << 20, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return values;
}

std::pair<std::string, std::string> XSession::window_class(Window w) const {
  XClassHint hint{nullptr, nullptr};
  std::pair<std::string, std::string> names;
  if (XGetClassHint(x_, w, &hint) != 0) {
    names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  return names;
}

std::optional<Window> XSession::window_of(pid_t pid, std::chrono::milliseconds limit) {
  return window_where(
      [&](Window w) {
        const auto pids = cardinals(w, "_NET_WM_PID");
        return !pids.empty() && pids[0] == pid;
      },
      limit);
}

std::optional<Window> XSession::window_where(const std::function<bool(Window)>& wanted,
                                             std::chrono::milliseconds limit) {
  std::optional<Window> found;
  wait_for(
      [&] {
        for (long w : cardinals(DefaultRootWindow(x_), "_NET_CLIENT_LIST")) {
          const auto window = static_cast<Window>(w);
          XWindowAttributes a;
          if (wanted(window) && XGetWindowAttributes(x_, window, &a) != 0 &&
              a.map_state == IsViewable) {
            found = window;
            return true;
          }
        }
        return false;
      },
      limit);
  return found;
}

Geometry XSession::xwininfo(Window w) const {
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", w);
  auto environment = env();
  const Outcome info = run_program({"xwininfo", "-id", id}, environment, 10s);
  if (info.status != 0) {
    throw std::runtime_error("xwininfo failed: " + info.err);
  }
  Geometry g;
  const auto number = [&](const std::string& label) {
    const auto at = info.out.find(label + ":");
    if (at == std::string::npos) {
      throw std::runtime_error("xwininfo gave no " + label + ":\n" + info.out);
    }
    return std::stoi(info.out.substr(at + label.size() + 1));
  };
  g.x = number("Absolute upper-left X");
  g.y = number("Absolute upper-left Y");
  g.width = number("Width");
  g.height = number("Height");
  // xwininfo: Window id: 0x400002 "Quarnix"
  const auto open = info.out.find('"');
  const auto shut = open == std::string::npos ? open : info.out.find('"', open + 1);
  if (shut != std::string::npos) {
    g.name = info.out.substr(open + 1, shut - open - 1);
  }
  return g;
}

Geometry XSession::frame(Window w) const {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  Window top = w;
  // Up to the child of the root: the frame the window manager put round the window.
  while (XQueryTree(x_, top, &root, &parent, &children, &count) != 0) {
    if (children != nullptr) {
      XFree(children);
    }
    if (parent == root || parent == 0) {
      break;
    }
    top = parent;
  }
  return xwininfo(top);
}

Pixels XSession::grab(Window w) const {
  XWindowAttributes a;
  if (XGetWindowAttributes(x_, w, &a) == 0) {
    return {};
  }
  return grab(w, 0, 0, a.width, a.height);
}

Pixels XSession::grab(Window w, int x, int y, int width, int height) const {
  XImage* image = XGetImage(x_, w, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return {};
  }
  Pixels p{width, height, {}};
  p.rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      p.rgb.push_back(static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFFu);
    }
  }
  XDestroyImage(image);
  return p;
}

bool XSession::pointerhidden() const {
  XFixesCursorImage* cursor = XFixesGetCursorImage(x_);
  if (cursor == nullptr) {
    throw std::runtime_error("the X server gave no cursor image");
  }
  bool hidden = true;
  for (int i = 0; i < cursor->width * cursor->height; ++i) {
    if ((cursor->pixels[i] & 0xFF000000ul) != 0) {
      hidden = false;
    }
  }
  XFree(cursor);
  return hidden;
}

void XSession::xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const Outcome done = run_program(argv, env(), 10s);
  if (done.status != 0) {
    throw std::runtime_error("xdotool failed (" + std::to_string(done.status) + "): " + done.err);
  }
}

void XSession::pointer_to(Window w, int px, int py) const {
  // xdotool's --sync waits for the pointer to move, up to 15 s of its own, and a pointer that is
  // there already does not move.
  Window root = 0, child = 0;
  int root_x = 0, root_y = 0, wx = 0, wy = 0;
  unsigned int mask = 0;
  if (XQueryPointer(x_, w, &root, &child, &root_x, &root_y, &wx, &wy, &mask) != 0 && wx == px &&
      wy == py) {
    return;
  }
  // "--" lets a point left of or above the window through as coordinates.
  xdotool({"mousemove", "--sync", "--window", std::to_string(w), "--", std::to_string(px),
           std::to_string(py)});
}

void XSession::wm_message(Window w, const char* type, const std::vector<long>& data) const {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = atom(x_, type);
  e.xclient.format = 32;
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) {
    e.xclient.data.l[i] = data[i];
  }
  XSendEvent(x_, DefaultRootWindow(x_), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &e);
  XFlush(x_);
}

void XSession::maximise(Window w) const {
  constexpr long add = 1;
  wm_message(w, "_NET_WM_STATE",
             {add, static_cast<long>(atom(x_, "_NET_WM_STATE_MAXIMIZED_VERT")),
              static_cast<long>(atom(x_, "_NET_WM_STATE_MAXIMIZED_HORZ")), 1});
}

void XSession::close(Window w) const {
  constexpr long pager = 2; // a request on the user's behalf, as from a task bar
  wm_message(w, "_NET_CLOSE_WINDOW", {CurrentTime, pager});
}

std::string save_picture(const Pixels& pixels, const std::string& name) {
  const std::string path = "/tmp/quarnix-test-" + name + ".png";
  if (pixels.rgb.empty() ||
      !write_png(pixels.rgb.data(), pixels.width, pixels.height, pixels.width * 4, path).empty()) {
    return "";
  }
  return path;
}

} // namespace quarnix::testing
