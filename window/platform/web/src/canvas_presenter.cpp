// The canvas's image data over the module's memory, put one dirty rectangle at a time.
#include "quarnix/window/platform/web/canvas_presenter.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/platform/web/canvas_pixels.hpp"

namespace quarnix::web {
namespace {

// The canvas's pixels at the picture's size, and its size on the page, kept to the ratio: at a
// ratio r of 2 or more, a designed pixel is floor(r) device pixels across, so the canvas is
// width · floor(r) / r CSS pixels wide. A zoom or a move to another screen changes the ratio
// and sends the window a resize, or at least the ratio's own media query a change (neither comes
// when DevTools emulates another ratio, so every put looks at the ratio too). The canvas
// is shrunk by a transform, not by a CSS size: layout keeps sizes in 64ths of a CSS pixel
// (557.6 pixels, 1394 device pixels at 2.5, become 557.59375), and a canvas so sized showed
// rows and columns of blocks out of place in Chromium at 2.5, where the transform showed every
// block whole. EM_JS makes its code one line, so the comments stay outside; clang-format would
// part JavaScript's !== in two.
// clang-format off
EM_JS(void, fit_canvas, (int width, int height), {
  var canvas = Module['canvas'];
  canvas.width = width;
  canvas.height = height;
  canvas.style.imageRendering = 'pixelated';
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    Module.quarnixRatio = ratio;
    var blocks = Math.max(1, Math.floor(ratio));
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.transformOrigin = '0 0';
    canvas.style.transform = 'scale(' + blocks / ratio + ')';
  }
  function watch() {
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function() { fit(); watch(); }, {once: true});
  }
  Module.quarnixFit = fit;
  fit();
  window.addEventListener('resize', fit);
  watch();
});
// clang-format on

// Puts part (x, y, w, h) of the whole image data at pixels on the canvas. The image data is
// a view of the module's memory, made again whenever that memory has grown (a new buffer).
// clang-format off
EM_JS(void, put_on_canvas, (const void* pixels, int width, int height, int x, int y, int w, int h), {
  var canvas = Module['canvas'];
  if (!Module.quarnixContext) {
    Module.quarnixContext = canvas.getContext('2d', {alpha: false});
  }
  if (Module.quarnixRatio !== window.devicePixelRatio) {
    Module.quarnixFit();
  }
  var image = Module.quarnixImage;
  if (!image || image.data.buffer !== HEAPU8.buffer || Module.quarnixImageAt !== pixels) {
    image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width,
                          height);
    Module.quarnixImage = image;
    Module.quarnixImageAt = pixels;
  }
  Module.quarnixContext.putImageData(image, 0, 0, x, y, w, h);
});
// clang-format on

// For whoever measures the start: when the first frame was on the canvas.
EM_JS(void, mark_first_frame, (), { window.quarnixFirstFrame = performance.now(); });

} // namespace

CanvasPresenter::CanvasPresenter()
    : picture_(Canvas::width, Canvas::height),
      canvas_(static_cast<std::size_t>(Canvas::width) * Canvas::height) {
  // SDL sets the canvas's pixels to the window's size times the ratio on every resize of the
  // browser window, which clears them; the size is ours to keep now.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
  fit_canvas(Canvas::width, Canvas::height);
}

void CanvasPresenter::put(PixelRect part) {
  copy_as_canvas_pixels(picture_.frame(), part, canvas_.data());
  put_on_canvas(canvas_.data(), Canvas::width, Canvas::height, part.x, part.y, part.w, part.h);
}

void CanvasPresenter::present(PixelRect dirty, std::span<const PixelRect> parts) {
  for (const PixelRect& r : rectangles_to_put(dirty, parts)) {
    put(r);
  }
}

void CanvasPresenter::repaint() {
  put({0, 0, Canvas::width, Canvas::height});
  if (!shown_) {
    shown_ = true;
    mark_first_frame();
  }
}

} // namespace quarnix::web
