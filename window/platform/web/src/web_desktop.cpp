// The browser desktop's ways.
#include "quarnix/window/platform/web/web_desktop.hpp"

#include "quarnix/window/platform/web/browser_event_wait.hpp"
#include "quarnix/window/platform/web/canvas_presenter.hpp"

namespace quarnix::web {

// Answers for a browser page with a canvas presenter, a browser event wait and a fixed scale, none
// of them looking at the SDL window.
std::string_view WebDesktop::start_advice() const {
  return "open the page in a browser with JavaScript and WebAssembly on";
}

std::unique_ptr<Presenter> WebDesktop::presenter(SDL_Window* /*window*/, int /*scale*/) const {
  return std::make_unique<CanvasPresenter>();
}

// The canvas keeps the picture's own size; fit_canvas enlarges it on the page.
std::optional<int> WebDesktop::scale(SDL_Window* /*window*/) const { return 1; }

std::unique_ptr<EventWait> WebDesktop::event_wait(SDL_Window* /*window*/) const {
  return std::make_unique<BrowserEventWait>();
}

} // namespace quarnix::web
