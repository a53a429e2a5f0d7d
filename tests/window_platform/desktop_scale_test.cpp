// The desktop's scale from what it says: Xft.dpi values, GDK_SCALE, a Wayland output's buffer
// scale, and the way back from device pixels to designed ones.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "quarnix/window/platform/desktop_scale.hpp"

namespace quarnix {
namespace {

TEST(DesktopScale, XftDpiRoundsDownToWholeMultiplesOf96) {
  const struct {
    const char* dpi;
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

TEST(DesktopScale, AMonitorsDpiRoundsDownTheSameWay) {
  const struct {
    double dpi;
    std::optional<int> scale;
  } rows[] = {
      {96, 1},  {120, 1}, {144, 1}, {191.5, 1}, {192, 2},       {240, 2},  {288, 3},
      {384, 4}, {1e9, 8}, {0, {}},  {-96, {}},  {HUGE_VAL, {}}, {NAN, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("dpi " + std::to_string(row.dpi));
    EXPECT_EQ(scale_for_dpi(row.dpi), row.scale);
  }
}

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
  EXPECT_EQ(x11_desktop_scale(O("192"), O("3")), 2);
  EXPECT_EQ(x11_desktop_scale(O("96"), O("3")), 1) << "a set Xft.dpi of 96 says 1";
  EXPECT_EQ(x11_desktop_scale(std::nullopt, O("3")), 3);
  EXPECT_EQ(x11_desktop_scale(O("junk"), O("3")), 3) << "an unusable Xft.dpi says nothing";
  EXPECT_EQ(x11_desktop_scale(std::nullopt, O("1.5")), 1);
  EXPECT_EQ(x11_desktop_scale(std::nullopt, std::nullopt), 1);
}

TEST(DesktopScale, TheWindowsUnitsCarryWhatTheBufferScaleDoesNot) {
  EXPECT_EQ(unit_scale(2, 1), 2); // X11: every unit is a device pixel
  EXPECT_EQ(unit_scale(3, 1), 3);
  EXPECT_EQ(unit_scale(2, 2), 1); // Wayland at 200 %: the output doubles each unit itself
  EXPECT_EQ(unit_scale(4, 2), 2);
  EXPECT_EQ(unit_scale(1, 2), 1) << "never below one unit per designed pixel";
  EXPECT_EQ(unit_scale(3, 2), 1);
  EXPECT_EQ(unit_scale(1, 0), 1);
}

TEST(DesktopScale, ADevicePositionMapsToTheDesignedPixelUnderIt) {
  const struct {
    int p, s, logical;
  } rows[] = {
      {0, 1, 0},
      {201, 1, 201},
      {-40, 1, -40},
      {0, 2, 0},
      {1, 2, 0},
      {201, 2, 100},
      {1393, 2, 696},
      {1394, 2, 697},
      {-1, 2, -1},
      {-2, 2, -1},
      {-3, 2, -2},
      {-40, 2, -20},
      {5, 3, 1},
      {-1, 3, -1},
      {-3, 3, -1},
      {-4, 3, -2},
      {INT_MIN, 2, INT_MIN / 2},
      {INT_MIN + 1, 3, INT_MIN / 3 - 1},
      {INT_MAX, 8, INT_MAX / 8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.p) + " / " + std::to_string(row.s));
    EXPECT_EQ(logical_pixel(row.p, row.s), row.logical);
  }
}

} // namespace
} // namespace quarnix
