// Xlib's handlers for a broken connection and a refused request, in place while SDL's X11
// driver runs.
#include "quarnix/window/platform/x11/xlib_error_hooks.hpp"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace quarnix::x11 {
namespace {

XIOErrorHandler xlib_display_lost = nullptr;
XErrorHandler xlib_request_refused = nullptr;
int hooks = 0;

// Xlib calls this once the connection to the X server has broken: the server stopped, or closed
// the connection itself. Nothing can be drawn or read again, and the handler may not return to
// Xlib, so the program ends here with one line instead of Xlib's own several.
int display_lost(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  std::fprintf(stderr,
               "quarnix: lost the connection to the display %s (its X server stopped or closed "
               "it); start quarnix again once the desktop is running\n",
               name != nullptr && *name != '\0' ? name : "of the window");
  std::fflush(stderr);
  // Not exit(): the libraries' state is mid-request, and nothing is left to save.
  std::_Exit(1);
}

// Xlib calls this for a request the X server refused and nobody was prepared for. Xlib's own
// handler would print six lines and exit; the one such error a player meets is the window
// destroyed by another program (as `xdotool windowclose` does), after which the game has
// nothing to draw into. Errors that SDL or the presenter expect are caught by their own
// handlers, set around the requests that may fail.
int request_refused(Display* display, XErrorEvent* error) {
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    std::fprintf(stderr,
                 "quarnix: the game's window is gone, destroyed by another program (the X "
                 "server answered %s); start quarnix again\n",
                 text);
  } else {
    std::fprintf(stderr,
                 "quarnix: the X server refused a request of the game (%s, request %d.%d); "
                 "start quarnix again\n",
                 text, error->request_code, error->minor_code);
  }
  std::fflush(stderr);
  std::_Exit(1);
}

} // namespace

XlibErrorHooks::XlibErrorHooks() {
  XIOErrorHandler before = XSetIOErrorHandler(display_lost);
  XErrorHandler before_refused = XSetErrorHandler(request_refused);
  if (hooks++ == 0) {
    xlib_display_lost = before;
    xlib_request_refused = before_refused;
  }
}

XlibErrorHooks::~XlibErrorHooks() {
  if (--hooks == 0) {
    XSetIOErrorHandler(xlib_display_lost);
    XSetErrorHandler(xlib_request_refused);
  }
}

} // namespace quarnix::x11
