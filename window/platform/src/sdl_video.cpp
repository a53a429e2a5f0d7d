// Starting SDL's video subsystem with the hints the window depends on.
#include "quarnix/window/platform/sdl_video.hpp"

#include <SDL.h>

#include <string>
#include <string_view>

#include "quarnix/window/platform/desktop.hpp"
#include "quarnix/window/platform/window_error.hpp"

namespace quarnix {

SdlVideo::SdlVideo(const Desktop& desktop) {
  // The click that activates the window counts, as it did on the classic desktop.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A button held down already keeps the pointer's events coming to the window, out of it and
  // back, on X11 and Wayland alike; SDL's own capture on top would cost three round trips to
  // the X server for every click.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // A finger is not the mouse: SDL would make the first one the mouse, the ship jumping under
  // it and every touch firing. Fingers have roles of their own (finger_roles.hpp).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A windowed game on the desktop leaves the screen saver and the compositor alone.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "Quarnix");
  // SDL reads the window class from the environment; the desktop entry's StartupWMClass and
  // file name depend on it, so it must not follow the name the program was started by.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", window_class, 1);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", window_class, 1);
  // Then the desktop's own: which of SDL's drivers to try, how the window meets its DPI.
  desktop.prepare_video();
  // Video alone (it brings the events): the joystick subsystem would turn the loop's sleep
  // into polling every millisecond.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const std::string reason = SDL_GetError();
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
      SDL_Quit();
    }
    throw WindowError("cannot open a window: " + reason + "; " +
                      std::string(desktop.start_advice()));
  }
  // Keys are only ever access keys and Tab, Space and Enter; no text is typed.
  SDL_StopTextInput();
  const char* name = SDL_GetCurrentVideoDriver();
  const std::string_view driver = name != nullptr ? name : "";
  // Without a GPU the accelerated window framebuffer renders through a software GL driver at
  // many times the cost and memory of the driver's own, where it has one; on Wayland the
  // accelerated one is all SDL has. SDL reads this with the first window surface.
  if (driver != "wayland") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  hooks_ = desktop.hook(driver);
}

SdlVideo::~SdlVideo() {
  hooks_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last user also ends SDL's own connections (the session bus among them).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
    SDL_Quit();
  }
}

} // namespace quarnix
