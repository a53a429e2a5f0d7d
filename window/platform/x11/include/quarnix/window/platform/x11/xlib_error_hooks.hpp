// What ends the game when its X server goes away or refuses it: one line and status 1 in place
// of Xlib's own messages.
#pragma once

namespace quarnix::x11 {

// While an object lives, a connection to the X server that breaks (its server stopped or closed
// it) and a request it refuses that nobody was prepared for (the game's window destroyed by
// another program) end the process with status 1 and one line on stderr. Xlib's handlers from
// before the first object come back when the last one goes.
class XlibErrorHooks {
public:
  XlibErrorHooks();
  ~XlibErrorHooks();
  XlibErrorHooks(const XlibErrorHooks&) = delete;
  XlibErrorHooks& operator=(const XlibErrorHooks&) = delete;
};

} // namespace quarnix::x11
