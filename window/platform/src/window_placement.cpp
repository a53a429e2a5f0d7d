// Centring the framed window on its display.
#include "quarnix/window/platform/window_placement.hpp"

namespace quarnix {

bool centre_frame(SDL_Window* window) {
  int top = 0, left = 0, bottom = 0, right = 0;
  // Failed or all-zero borders return false, so GameWindow::step asks again on later steps until
  // its time limit.
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0) {
    return false;
  }
  SDL_Rect screen;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) {
    return false;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const int frame_w = left + w + right;
  const int frame_h = top + h + bottom;
  // SDL places the area inside the frame, hence the added border: 697 wide with side borders of 1
  // on a 1920 screen gives 610 + 1 = 611.
  SDL_SetWindowPosition(window, screen.x + (screen.w - frame_w) / 2 + left,
                        screen.y + (screen.h - frame_h) / 2 + top);
  return true;
}

} // namespace quarnix
