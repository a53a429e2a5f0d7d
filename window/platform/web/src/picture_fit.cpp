// The picture's place on the page: whole blocks where they fit, the largest fit elsewhere.
#include "quarnix/window/platform/web/picture_fit.hpp"

#include <algorithm>
#include <cmath>

#include "quarnix/window/core/element_design.hpp"

namespace quarnix::web {
namespace {

double usable_ratio(double ratio) { return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0; }

double extent(double css) { return std::isfinite(css) && css > 0 ? css : 0.0; }

// The corner that centres the picture in slack more device pixels than it needs from start.
int corner(int start, int slack) { return start + std::max(0, slack) / 2; }

} // namespace

double PictureFit::scale() const { return static_cast<double>(width) / inner_width_pixels; }

PictureFit fit_picture(double ratio, double view_width, double view_height, SafeInsets insets) {
  const double r = usable_ratio(ratio);
  // The safe area in whole device pixels, rounded inwards.
  const int left = static_cast<int>(std::ceil(extent(insets.left) * r));
  const int top = static_cast<int>(std::ceil(extent(insets.top) * r));
  const int right = static_cast<int>(std::floor((extent(view_width) - extent(insets.right)) * r));
  const int bottom =
      static_cast<int>(std::floor((extent(view_height) - extent(insets.bottom)) * r));
  const int area_w = std::max(0, right - left);
  const int area_h = std::max(0, bottom - top);

  PictureFit fit;
  const int blocks = std::max(1, static_cast<int>(std::floor(r)));
  if (inner_width_pixels * blocks <= area_w && inner_height_pixels * blocks <= area_h) {
    fit.width = inner_width_pixels * blocks;
    fit.height = inner_height_pixels * blocks;
  } else {
    // The side that binds gives the size; the other follows in proportion, rounded down so the
    // picture stays inside.
    const double s = std::min(static_cast<double>(area_w) / inner_width_pixels,
                              static_cast<double>(area_h) / inner_height_pixels);
    fit.width = std::max(1, static_cast<int>(std::floor(inner_width_pixels * s + 1e-9)));
    fit.height = std::max(1, static_cast<int>(std::floor(inner_height_pixels * s + 1e-9)));
    fit.whole_blocks = false;
    fit.enlarge = std::max(1, static_cast<int>(std::ceil(fit.scale() - 1e-9)));
  }
  fit.x = corner(left, area_w - fit.width);
  fit.y = corner(top, area_h - fit.height);
  return fit;
}

PicturePoint picture_point(const PictureFit& fit, double ratio, double css_x, double css_y) {
  const double r = usable_ratio(ratio);
  return {(css_x * r - fit.x) * inner_width_pixels / fit.width,
          (css_y * r - fit.y) * inner_height_pixels / fit.height};
}

} // namespace quarnix::web
