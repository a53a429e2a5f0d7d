// The X11 desktop's scale from what it says: Xft.dpi values found in the display's resources
// as Xlib's resource manager finds them, and GDK_SCALE; no display needed.
#include <gtest/gtest.h>

#include "quarnix/window/platform/x11/desktop_scale.hpp"

namespace quarnix::x11 {
namespace {

// Values come back as text without the blanks after the colon. A loose `*` binding matches as well
// as the full name, matching is case-sensitive, and of two entries for the same name the later one
// wins: 96 then 192 gives "192".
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

// The quotient is cut, not rounded, then held between 1 and 8: 191.9 / 96 is just under 2 and
// gives 1, 72 / 96 = 0.75 is raised to 1, and 9600 / 96 = 100 is lowered to 8.
TEST(DesktopScale, XftDpiRoundsDownToWholeMultiplesOf96) {
  const struct {
    const char* dpi;
    // Empty means the text is unusable, which must stay distinct from 1 so that desktop_scale can
    // go on to GDK_SCALE.
    std::optional<int> scale;
  } rows[] = {
      {"96", 1},      {"144", 1},  {"191.9", 1}, {"192", 2},   {"192.0", 2}, {"\t192 ", 2},
      {"287", 2},     {"288", 3},  {"72", 1},    {"0.5", 1},   {"768", 8},   {"9600", 8},
      {"1e300", 8},   {"0", {}},   {"-192", {}}, {"", {}},     {" ", {}},    {"abc", {}},
      {"192dpi", {}}, {"inf", {}}, {"nan", {}},  {"0x60", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("Xft.dpi '") + row.dpi + "'");
    EXPECT_EQ(scale_for_dpi_text(row.dpi), row.scale);
  }
}

// 12 is lowered to 8, but a number of twenty digits, too long for 64 bits, counts as unusable.
TEST(DesktopScale, GdkScaleCountsOnlyAsAWholeNumber) {
  const struct {
    const char* text;
    std::optional<int> scale;
  } rows[] = {
      {"1", 1},  {"2", 2},   {" 3", 3},   {"8", 8},   {"12", 8}, {"99999999999999999999", {}},
      {"0", {}}, {"-2", {}}, {"1.5", {}}, {"2x", {}}, {"", {}},  {"two", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("GDK_SCALE '") + row.text + "'");
    EXPECT_EQ(whole_scale(row.text), row.scale);
  }
}

TEST(DesktopScale, OnX11XftDpiComesFirstThenGdkScaleThenOne) {
  using O = std::optional<std::string_view>;
  // 192 / 96 = 2 stands even though GDK_SCALE is larger; the two are not combined.
  EXPECT_EQ(desktop_scale(O("192"), O("3")), 2);
  EXPECT_EQ(desktop_scale(O("96"), O("3")), 1) << "a set Xft.dpi of 96 says 1";
  EXPECT_EQ(desktop_scale(std::nullopt, O("3")), 3);
  EXPECT_EQ(desktop_scale(O("junk"), O("3")), 3) << "an unusable Xft.dpi says nothing";
  EXPECT_EQ(desktop_scale(std::nullopt, O("1.5")), 1);
  EXPECT_EQ(desktop_scale(std::nullopt, std::nullopt), 1);
}

} // namespace
} // namespace quarnix::x11
