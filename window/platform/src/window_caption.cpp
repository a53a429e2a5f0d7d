// The title through SDL.
#include "quarnix/window/platform/window_caption.hpp"

#include <string>

#include "quarnix/window/core/element_design.hpp"

namespace quarnix {

void set_window_caption(SDL_Window* window, std::string_view said) {
  std::string caption(window_caption);
  // An empty said brings back the bare caption, with no empty brackets after it.
  if (!said.empty()) {
    caption.append(" (").append(said).append(")");
  }
  // SDL keeps its own copy, so the local string may go.
  SDL_SetWindowTitle(window, caption.c_str());
}

} // namespace quarnix
