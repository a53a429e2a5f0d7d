// The picture's pixels put on the page one dirty rectangle at a time.
#include "quarnix/window/platform/web/canvas_presenter.hpp"

#include <emscripten/html5.h>

#include "page_screen.hpp"
#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/platform/web/canvas_pixels.hpp"

namespace quarnix::web {

CanvasPresenter::CanvasPresenter()
    : picture_(Canvas::width, Canvas::height),
      canvas_(static_cast<std::size_t>(Canvas::width) * Canvas::height) {
  // SDL sets the canvas's pixels to the window's size times the ratio on every resize of the
  // browser window, which clears them; the size is ours to keep now.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
  start_page_screen(Canvas::width, Canvas::height);
}

void CanvasPresenter::put(PixelRect part) {
  copy_as_canvas_pixels(picture_.frame(), part, canvas_.data());
  put_on_page(canvas_.data(), Canvas::width, Canvas::height, part);
}

void CanvasPresenter::present(PixelRect dirty, std::span<const PixelRect> parts) {
  for (const PixelRect& r : rectangles_to_put(dirty, parts)) {
    put(r);
  }
}

void CanvasPresenter::repaint() { put({0, 0, Canvas::width, Canvas::height}); }

} // namespace quarnix::web
