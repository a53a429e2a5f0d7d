// The fit rule applied to the page through its JavaScript library.
#include "page_screen.hpp"

#include "page_library.hpp"

namespace quarnix::web {
namespace {

struct Screen {
  double ratio = 1;
  PictureFit fit;
};

// Only fit_to_page writes this, ratio and fit together, because the conversions below combine the
// two.
Screen screen;

} // namespace

void start_page_screen(int width, int height) {
  quarnix_page_start_fit(width, height);
  // Measures at once, so the conversions need not wait for a first refit.
  fit_to_page();
}

void fit_to_page() {
  double m[7] = {};
  quarnix_page_metrics(m);
  screen.ratio = m[0];
  screen.fit = fit_picture(m[0], m[1], m[2], SafeInsets{m[3], m[4], m[5], m[6]});
  // Without whole blocks, a scale of 1.5 gives enlarge 2, smoothed down.
  quarnix_page_place(screen.fit.x, screen.fit.y, screen.fit.width, screen.fit.height, screen.ratio,
                     screen.fit.enlarge, !screen.fit.whole_blocks);
}

void put_on_page(const std::uint32_t* pixels, int width, int height, PixelRect part) {
  quarnix_page_put(pixels, width, height, part.x, part.y, part.w, part.h);
}

PicturePoint page_to_picture(double css_x, double css_y) {
  return picture_point(screen.fit, screen.ratio, css_x, css_y);
}

// Device pixels per picture pixel over device pixels per CSS pixel: scale 2 at ratio 2.5 gives
// 0.8.
double css_per_pixel() { return screen.fit.scale() / screen.ratio; }

} // namespace quarnix::web
