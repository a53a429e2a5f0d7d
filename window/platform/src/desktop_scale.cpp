// A DPI as a whole scale, and the share of the scale that the window's units carry.
#include "quarnix/window/platform/desktop_scale.hpp"

#include <algorithm>
#include <cmath>

namespace quarnix {
namespace {

constexpr double base_dpi = 96;

} // namespace

std::optional<int> scale_for_dpi(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) {
    return std::nullopt;
  }
  const double whole = std::floor(dpi / base_dpi);
  return static_cast<int>(std::clamp(whole, 1.0, static_cast<double>(max_scale)));
}

int unit_scale(int wanted, int buffer_scale) {
  return std::max(1, wanted / std::max(1, buffer_scale));
}

} // namespace quarnix
