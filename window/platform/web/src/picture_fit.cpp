// The picture's place on the page: whole blocks where they fit, the largest fit elsewhere.
#include "quarnix/window/platform/web/picture_fit.hpp"

#include <algorithm>
#include <cmath>

#include "quarnix/window/core/element_design.hpp"

namespace quarnix::web {
namespace {

double usable_ratio(double ratio) { return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0; }

double extent(double css) { return std::isfinite(css) && css > 0 ? css : 0.0; }

} // namespace

double PictureFit::scale() const { return static_cast<double>(width) / inner_width_pixels; }

PictureFit fit_picture(double ratio, double view_width, double view_height, SafeInsets insets) {
  const double r = usable_ratio(ratio);
  const double left = extent(insets.left) * r;
  const double top = extent(insets.top) * r;
  // The safe area in device pixels.
  const double area_w =
      std::max(0.0, extent(view_width) - extent(insets.left) - extent(insets.right)) * r;
  const double area_h =
      std::max(0.0, extent(view_height) - extent(insets.top) - extent(insets.bottom)) * r;

  PictureFit fit;
  const int blocks = std::max(1, static_cast<int>(std::floor(r)));
  if (inner_width_pixels * blocks <= area_w && inner_height_pixels * blocks <= area_h) {
    fit.width = inner_width_pixels * blocks;
    fit.height = inner_height_pixels * blocks;
  } else {
    // The side that binds gives the size; the other follows in proportion, rounded down so the
    // picture stays inside.
    const double s = std::min(area_w / inner_width_pixels, area_h / inner_height_pixels);
    fit.width = std::max(1, static_cast<int>(std::floor(inner_width_pixels * s + 1e-9)));
    fit.height = std::max(1, static_cast<int>(std::floor(inner_height_pixels * s + 1e-9)));
    fit.whole_blocks = false;
    fit.enlarge = std::max(1, static_cast<int>(std::ceil(fit.scale() - 1e-9)));
  }
  fit.x = static_cast<int>(std::floor(left + std::max(0.0, area_w - fit.width) / 2));
  fit.y = static_cast<int>(std::floor(top + std::max(0.0, area_h - fit.height) / 2));
  return fit;
}

PicturePoint picture_point(const PictureFit& fit, double ratio, double css_x, double css_y) {
  const double r = usable_ratio(ratio);
  return {(css_x * r - fit.x) * inner_width_pixels / fit.width,
          (css_y * r - fit.y) * inner_height_pixels / fit.height};
}

} // namespace quarnix::web
