// The browser's own ways: the canvas presenter, and a wait that leaves the sleeping to the
// browser, whose loop (browser_loop.hpp) wakes the game for its events and its deadlines.
#pragma once

#include "quarnix/window/platform/desktop.hpp"

namespace quarnix::web {

class WebDesktop final : public Desktop {
public:
  std::string_view start_advice() const override;
  // The canvas presenter, whatever the scale: the page enlarges the canvas by the device's
  // pixel ratio itself, so the game always draws at scale 1.
  std::unique_ptr<Presenter> presenter(SDL_Window* window, int scale) const override;
  // 1: the device pixels beyond the canvas's are the page's to fill (canvas_presenter.hpp).
  std::optional<int> scale(SDL_Window* window) const override;
  std::unique_ptr<EventWait> event_wait(SDL_Window* window) const override;
};

} // namespace quarnix::web
