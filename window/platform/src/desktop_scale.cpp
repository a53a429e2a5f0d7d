// Reading the desktop's scale from the texts the desktop gives it in.
#include "quarnix/window/platform/desktop_scale.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quarnix {
namespace {

constexpr double base_dpi = 96;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<int> scale_for_dpi_text(std::string_view dpi) {
  const std::string_view text = trimmed(dpi);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return scale_for_dpi(value);
}

std::optional<int> scale_for_dpi(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) {
    return std::nullopt;
  }
  const double whole = std::floor(dpi / base_dpi);
  return static_cast<int>(std::clamp(whole, 1.0, static_cast<double>(max_scale)));
}

std::optional<int> whole_scale(std::string_view text) {
  const std::string_view digits = trimmed(text);
  long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 1) {
    return std::nullopt;
  }
  return static_cast<int>(std::min<long>(value, max_scale));
}

int x11_desktop_scale(std::optional<std::string_view> xft_dpi,
                      std::optional<std::string_view> gdk_scale) {
  if (xft_dpi) {
    if (const auto s = scale_for_dpi_text(*xft_dpi)) {
      return *s;
    }
  }
  if (gdk_scale) {
    if (const auto s = whole_scale(*gdk_scale)) {
      return *s;
    }
  }
  return 1;
}

int unit_scale(int wanted, int buffer_scale) {
  return std::max(1, wanted / std::max(1, buffer_scale));
}

} // namespace quarnix
