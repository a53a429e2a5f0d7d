// The window's small and large icons as WM_SETICON takes them, loaded from the icon resource.
#include "quarnix/window/platform/windows/window_icons.hpp"

#include <SDL_syswm.h>
#include <windows.h>

#include <initializer_list>

#include "quarnix/window/platform/windows/icon_resource.h"

namespace quarnix::windows {

void set_window_icons(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) {
    return;
  }
  struct Size {
    WPARAM which;
    int width_metric;
    int height_metric;
  };
  for (const Size size :
       {Size{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}, Size{ICON_BIG, SM_CXICON, SM_CYICON}}) {
    // LoadImage picks the resource's image of that size; a shared icon is the system's to free.
    const HANDLE icon = LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QUARNIX_ICON_RESOURCE), IMAGE_ICON,
        GetSystemMetrics(size.width_metric), GetSystemMetrics(size.height_metric), LR_SHARED);
    if (icon != nullptr) {
      SendMessageW(info.info.win.window, WM_SETICON, size.which, reinterpret_cast<LPARAM>(icon));
    }
  }
}

} // namespace quarnix::windows
