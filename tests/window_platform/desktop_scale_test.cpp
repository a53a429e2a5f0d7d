// The scale's arithmetic: a DPI as a whole scale, a Wayland output's buffer scale, and the way
// back from device pixels to designed ones.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "quarnix/window/platform/desktop_scale.hpp"

namespace quarnix {
namespace {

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
