// The fit rule applied to the page through its JavaScript library (page_library.js).
#include "page_screen.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

// page_library.js.
extern "C" {
void quarnix_page_start_fit(int width, int height);
void quarnix_page_metrics(double* out);
void quarnix_page_place(int x, int y, int w, int h, double ratio, int enlarge, bool smooth);
void quarnix_page_put(const void* pixels, int width, int height, int x, int y, int w, int h);
}

namespace quarnix::web {
namespace {

struct Screen {
  double ratio = 1;
  PictureFit fit;
};

Screen screen;

void refit() {
  double m[7] = {};
  quarnix_page_metrics(m);
  screen.ratio = m[0];
  screen.fit = fit_picture(m[0], m[1], m[2], SafeInsets{m[3], m[4], m[5], m[6]});
  quarnix_page_place(screen.fit.x, screen.fit.y, screen.fit.width, screen.fit.height, screen.ratio,
                     screen.fit.enlarge, !screen.fit.whole_blocks);
}

} // namespace

void start_page_screen(int width, int height) {
  quarnix_page_start_fit(width, height);
  refit();
}

void follow_ratio() {
  if (emscripten_get_device_pixel_ratio() != screen.ratio) {
    refit();
  }
}

void put_on_page(const std::uint32_t* pixels, int width, int height, PixelRect part) {
  quarnix_page_put(pixels, width, height, part.x, part.y, part.w, part.h);
}

PicturePoint page_to_picture(double css_x, double css_y) {
  return picture_point(screen.fit, screen.ratio, css_x, css_y);
}

double css_per_pixel() { return screen.fit.scale() / screen.ratio; }

} // namespace quarnix::web

// From page_library.js, whenever the viewport or the ratio may have changed.
extern "C" EMSCRIPTEN_KEEPALIVE void quarnix_page_refit() { quarnix::web::refit(); }
