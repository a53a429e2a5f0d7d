// Xft.dpi found in an X11 display's resources as Xlib's resource manager finds it; no display
// needed.
#include <gtest/gtest.h>

#include "quarnix/window/platform/x11/desktop_scale.hpp"

namespace quarnix::x11 {
namespace {

TEST(XftDpi, IsFoundInTheResourcesAsXlibLooksItUp) {
  const struct {
    const char* resources;
    std::optional<std::string> dpi;
  } rows[] = {
      {"Xft.dpi:\t192\n", "192"},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", "144"},
      {"*dpi:\t288\n", "288"},
      {"Xft*dpi: 192\n", "192"},
      {"Xft.dpi: 96\nXft.dpi: 192\n", "192"},
      {"Xft.antialias:\t1\n", std::nullopt},
      {"xft.dpi: 192\n", std::nullopt},
      {"Xcursor.dpi: 192\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.resources);
    EXPECT_EQ(xft_dpi(row.resources), row.dpi);
  }
}

} // namespace
} // namespace quarnix::x11
