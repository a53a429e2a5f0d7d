// The program on a scaled X desktop: Xft.dpi set as a desktop's settings set it (xrdb), the
// window that many times as large with every designed pixel a block of one colour, the pointer
// mapped back to designed pixels, and --scale over whatever the desktop asks for.
#include <gtest/gtest.h>

#include "busy_level.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/steering.hpp"
#include "real_window.hpp"

namespace quarnix::testing {
namespace {

// A screen that holds the window at scale 3 with openbox's frame around it.
XSessionSetup scaled_session(int dpi) {
  return {2560, 2048, "Xft.dpi:\t" + std::to_string(dpi) + "\n"};
}

// Whether the window shows want at scale: every designed pixel a scale × scale block.
auto shows(const Image& want, int scale) {
  return [&want, scale](const Image& p) { return differs_at_scale(p, scale, want).empty(); };
}

auto ship_shown_at(int left, int scale) {
  return [left, scale](const Image& p) {
    const auto small = descaled(p, scale);
    return small && ship_at(*small, left).empty();
  };
}

class At192Dpi : public RealWindow {
protected:
  XSessionSetup session_setup() const override { return scaled_session(192); }

  // The pointer on the device pixel (px, py) of the window.
  void device_pointer(int px, int py) { RealWindow::pointer_to(px, py); }
};

TEST_F(At192Dpi, TheWindowIsTwiceAsLargeAndShowsTheStartScreenInBlocksOfTwo) {
  launch({QUARNIX_PROGRAM}, 2);
  const Geometry inner = x->xwininfo(window);
  EXPECT_EQ(inner.width, 1394);
  EXPECT_EQ(inner.height, 1216);
  device_pointer(-20, -20); // off the window: nothing of it is pressed or covered
  std::string why;
  EXPECT_TRUE(seen(
      [&](const Image& p) {
        why = differs_at_scale(p, 2, start_screen());
        return why.empty();
      },
      "the start screen in blocks of two"))
      << why;
}

TEST_F(At192Dpi, AClickOnStartsDoubledPlaceStartsTheGameAndThePointerMapsBack) {
  launch({QUARNIX_PROGRAM}, 2);
  device_pointer(2 * start_x, 2 * start_y);
  click();
  ASSERT_TRUE(seen(ship_shown_at(328, 2), "the ship at designed pixel 328"));
  // Below the playfield's frame, over the bare window, where the ship follows the pointer.
  const struct {
    int device_x;
    int ship_left;
  } steps[] = {{201, 100}, {200, 100}, {203, 101}, {1, 8}};
  for (const auto& step : steps) {
    SCOPED_TRACE("device x " + std::to_string(step.device_x));
    device_pointer(step.device_x, 2 * steering_span().row);
    EXPECT_TRUE(seen(ship_shown_at(step.ship_left, 2), "the ship where the pointer maps to"));
  }
}

class ScaleOption : public RealWindow, public ::testing::WithParamInterface<int> {
protected:
  XSessionSetup session_setup() const override { return scaled_session(192); }
};

TEST_P(ScaleOption, SetsTheScaleWhateverTheDesktopSays) {
  const int scale = GetParam();
  launch({QUARNIX_PROGRAM, "--scale", std::to_string(scale)}, scale);
  const Geometry inner = x->xwininfo(window);
  EXPECT_EQ(inner.width, 697 * scale);
  EXPECT_EQ(inner.height, 608 * scale);
  x->pointer_to(window, -20, -20);
  EXPECT_TRUE(seen(shows(start_screen(), scale), "the start screen at the scale asked for"));
}

INSTANTIATE_TEST_SUITE_P(At192Dpi, ScaleOption, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "Scale" + std::to_string(p.param);
                         });

// The busy level, still, at the desktop's scale: the same picture at 96 dpi as the canvas
// draws, and at 192 dpi that picture in blocks of two.
class BusyLevel : public RealWindow, public ::testing::WithParamInterface<int> {
protected:
  XSessionSetup session_setup() const override { return scaled_session(GetParam()); }
};

TEST_P(BusyLevel, ShowsTheCanvassPictureInBlocksOfTheDesktopsScale) {
  const int scale = GetParam() / 96;
  const Image want = [] {
    DefaultRandom random;
    Game busy(random);
    busy.loadgame();
    busy_level(busy);
    return drawn(busy.record, std::nullopt);
  }();
  // The pointer stays off the window, where it moves nothing.
  x->pointer_to(DefaultRootWindow(x->x()), 0, 0);
  launch({QUARNIX_WINDOW_HOST}, scale);
  std::string why;
  EXPECT_TRUE(seen(
      [&](const Image& p) {
        why = differs_at_scale(p, scale, want);
        return why.empty();
      },
      "the busy level"))
      << why;
}

INSTANTIATE_TEST_SUITE_P(Desktops, BusyLevel, ::testing::Values(96, 192),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "At" + std::to_string(p.param) + "Dpi";
                         });

} // namespace
} // namespace quarnix::testing
