// SDL's video subsystem, set up the way the game's window needs it, for the life of the object.
#pragma once

#include <memory>

namespace quarnix {

class Desktop;
struct DesktopHooks;

// The application id, as X11 WM_CLASS and Wayland app id: the desktop entry's file name and
// StartupWMClass, the metainfo's id and the icon's name are the same, so that docks and task
// bars match the running window to its entry and icon.
inline constexpr const char* window_class = "org.quarnix.Quarnix";

class SdlVideo {
public:
  // Sets the hints, the desktop's among them, and starts the video subsystem alone. Throws
  // WindowError with SDL's reason and the desktop's advice when there is no display to open a
  // window on. Whatever the desktop hooks stays in place while the object lives (on X11 a
  // connection to the display that breaks later ends the process with status 1 and one line on
  // stderr saying so). The desktop must outlive the object.
  explicit SdlVideo(const Desktop& desktop);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

private:
  std::unique_ptr<DesktopHooks> hooks_; // what this desktop needs while video runs
};

} // namespace quarnix
