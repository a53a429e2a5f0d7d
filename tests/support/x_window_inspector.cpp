// The Xlib calls, xwininfo and xdotool that let a test see and drive the windows of a display.
#include "x_window_inspector.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <stdexcept>

#include "child_process.hpp"
#include "quarnix/window/draw/png_file.hpp"

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;

// A window may vanish between two requests about it; that is an answer, not a failure.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// Passing False makes the server create the atom if it is not there yet, so a property that no
// client has set reads as missing from the window instead of failing on the name.
Atom atom(Display* x, const char* name) { return XInternAtom(x, name, False); }

} // namespace

XWindowInspector::XWindowInspector(const XSession& session)
    : env_(session.env()), display_(session.display()) {
  // Xlib keeps one error handler for the whole process, not one per display, so this one stays in
  // place after the inspector is gone. With Xlib's default handler, a request about a window that
  // has just vanished would end the test process.
  XSetErrorHandler(ignore_x_error);
  x_ = XOpenDisplay(display_.c_str());
  if (x_ == nullptr) {
    throw std::runtime_error("cannot connect to Xvfb on " + display_);
  }
  int fixes_major = 5, fixes_minor = 0;
  if (XFixesQueryVersion(x_, &fixes_major, &fixes_minor) == 0) {
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed here.
    XCloseDisplay(x_);
    throw std::runtime_error("Xvfb on " + display_ + " has no XFixes extension");
  }
}

XWindowInspector::~XWindowInspector() { XCloseDisplay(x_); }

std::vector<long> XWindowInspector::cardinals(Window w, const char* property) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  // The length limit counts 32-bit units, so up to 4 MiB are read. A missing property, a vanished
  // window or a format other than 32 gives an empty list.
  if (XGetWindowProperty(x_, w, atom(x_, property), 0, 1 << 20, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib returns format 32 data as an array of long, even where long has 64 bits; read as 32-bit
    // integers, the values would come out wrong there.
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return values;
}

std::pair<std::string, std::string> XWindowInspector::window_class(Window w) const {
  XClassHint hint{nullptr, nullptr};
  std::pair<std::string, std::string> names;
  if (XGetClassHint(x_, w, &hint) != 0) {
    names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  return names;
}

std::optional<Window> XWindowInspector::window_of(pid_t pid, std::chrono::milliseconds limit) {
  // The process is known only by the _NET_WM_PID property on its window, so a window without that
  // property is never matched.
  return window_where(
      [&](Window w) {
        const auto pids = cardinals(w, "_NET_WM_PID");
        return !pids.empty() && pids[0] == pid;
      },
      limit);
}

std::optional<Window> XWindowInspector::window_where(const std::function<bool(Window)>& wanted,
                                                     std::chrono::milliseconds limit) {
  std::optional<Window> found;
  wait_for(
      [&] {
        // The list is read afresh on every try, so a window that becomes managed during the wait
        // is found too.
        for (long w : cardinals(DefaultRootWindow(x_), "_NET_CLIENT_LIST")) {
          const auto window = static_cast<Window>(w);
          XWindowAttributes a;
          // A window can vanish after the list was read; XGetWindowAttributes then returns 0 and
          // the search moves on. IsViewable also requires every ancestor to be mapped, so a window
          // inside an unmapped frame does not count.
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

Geometry XWindowInspector::xwininfo(Window w) const {
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", w);
  const Outcome info = run_program({"xwininfo", "-id", id}, env_, moment_limit);
  if (info.status != 0) {
    throw std::runtime_error("xwininfo failed: " + info.err);
  }
  Geometry g;
  // Takes the integer after the first "label:". For "Width: 640", stoi gets " 640" and what
  // follows, skips the space and stops after the digits. The search is case-sensitive, so "Border
  // width:" does not match "Width".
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
  // Without an opening quote, shut becomes npos as well and the name stays empty.
  const auto shut = open == std::string::npos ? open : info.out.find('"', open + 1);
  if (shut != std::string::npos) {
    g.name = info.out.substr(open + 1, shut - open - 1);
  }
  return g;
}

Geometry XWindowInspector::frame(Window w) const {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  Window top = w;
  // Up to the child of the root: the frame the window manager put round the window.
  while (XQueryTree(x_, top, &root, &parent, &children, &count) != 0) {
    // XQueryTree allocates a list of children on every step up, though only the parent is needed
    // here.
    if (children != nullptr) {
      XFree(children);
    }
    // A window without a frame has the root as its parent on the first pass, so top is still w.
    if (parent == root || parent == 0) {
      break;
    }
    top = parent;
  }
  return xwininfo(top);
}

Image XWindowInspector::grab(Window w) const {
  XWindowAttributes a;
  if (XGetWindowAttributes(x_, w, &a) == 0) {
    return {};
  }
  return grab(w, 0, 0, a.width, a.height);
}

Image XWindowInspector::grab(Window w, int x, int y, int width, int height) const {
  // XGetImage fails if the window is not viewable or the rectangle reaches outside it; the ignored
  // error then shows up as a null image, and the caller gets an empty Image.
  XImage* image = XGetImage(x_, w, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return {};
  }
  Image p{width, height, {}};
  p.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // Pixels are stored row by row from the top; the mask clears the byte above the colour, so
      // that values compare equal to 0x00RRGGBB.
      p.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFFu);
    }
  }
  XDestroyImage(image);
  return p;
}

bool XWindowInspector::pointerhidden() const {
  XFixesCursorImage* cursor = XFixesGetCursorImage(x_);
  if (cursor == nullptr) {
    throw std::runtime_error("the X server gave no cursor image");
  }
  bool hidden = true;
  for (int i = 0; i < cursor->width * cursor->height; ++i) {
    // Each cursor pixel is ARGB in the low 32 bits of an unsigned long. One pixel with any alpha,
    // even 0x01000000, makes the pointer count as visible.
    if ((cursor->pixels[i] & 0xFF000000ul) != 0) {
      hidden = false;
    }
  }
  XFree(cursor);
  return hidden;
}

void XWindowInspector::xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const Outcome done = run_program(argv, env_, moment_limit);
  if (done.status != 0) {
    throw std::runtime_error("xdotool failed (" + std::to_string(done.status) + "): " + done.err);
  }
}

void XWindowInspector::pointer_to(Window w, int px, int py) const {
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

void XWindowInspector::wm_message(Window w, const char* type, const std::vector<long>& data) const {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = atom(x_, type);
  e.xclient.format = 32;
  // A client message of format 32 holds five longs; values not given stay zero from the
  // initialisation of e.
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) {
    e.xclient.data.l[i] = data[i];
  }
  // The event goes to the root window with the substructure masks, which is where a window manager
  // listens; w is only named inside it.
  XSendEvent(x_, DefaultRootWindow(x_), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &e);
  // XSendEvent merely queues the request, and the flush sends it out. Nothing waits for the window
  // manager to act, so a caller has to wait for the effect itself.
  XFlush(x_);
}

void XWindowInspector::maximise(Window w) const {
  constexpr long add = 1;
  // Both directions travel in one message, so the window is maximised by a single request; the
  // final 1 marks it as coming from an ordinary application.
  wm_message(w, "_NET_WM_STATE",
             {add, static_cast<long>(atom(x_, "_NET_WM_STATE_MAXIMIZED_VERT")),
              static_cast<long>(atom(x_, "_NET_WM_STATE_MAXIMIZED_HORZ")), 1});
}

void XWindowInspector::close(Window w) const {
  constexpr long pager = 2; // a request on the user's behalf, as from a task bar
  wm_message(w, "_NET_CLOSE_WINDOW", {CurrentTime, pager});
}

std::string save_picture(const Image& pixels, const std::string& name) {
  const std::string path = "/tmp/quarnix-test-" + name + ".png";
  // write_png's result is empty on success, so any text in it counts as a failure. The row stride
  // is in bytes, four per pixel: 2560 for a width of 640.
  if (pixels.pixels.empty() ||
      !write_png(pixels.pixels.data(), pixels.width, pixels.height, pixels.width * 4, path)
           .empty()) {
    return "";
  }
  return path;
}

} // namespace quarnix::testing
