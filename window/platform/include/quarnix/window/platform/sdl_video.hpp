// SDL's video subsystem, set up the way the game's window needs it, for the life of the object.
#pragma once

#include <memory>

namespace quarnix {

struct DesktopHooks;

// The window class (X11 WM_CLASS, Wayland app id) that the desktop entry names.
inline constexpr const char* windowclass = "quarnix";

class SdlVideo {
public:
  // Sets the hints and starts the video subsystem alone. Throws WindowError with SDL's reason
  // when there is no display to open a window on. On X11 a connection to the display that
  // breaks later (its server stopped or closed it) ends the process with status 1 and one line
  // on stderr saying so.
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

private:
  std::unique_ptr<DesktopHooks> hooks_; // what this desktop needs while video runs
};

} // namespace quarnix
