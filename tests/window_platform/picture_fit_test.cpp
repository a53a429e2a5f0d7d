// The page's fit of the picture: the usual whole blocks where they fit, else the largest size,
// centred in the safe area on whole device pixels; and points of the page back to the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "quarnix/window/platform/web/picture_fit.hpp"

namespace quarnix::testing {
namespace {

using web::fit_picture;
using web::PictureFit;
using web::SafeInsets;

std::string name(double ratio, double w, double h) {
  return std::to_string(w) + " x " + std::to_string(h) + " at " + std::to_string(ratio);
}

TEST(PictureFit, WholeBlocksWhereTheyFitElseTheLargestSizeThatDoes) {
  const struct {
    double ratio, width, height;
    SafeInsets insets;
    PictureFit fit;
  } rows[] = {
      // Desktops and the tablet: floor(ratio) device pixels a pixel, centred.
      {1, 1024, 768, {}, {163, 80, 697, 608, true, 1}},
      {1.25, 1024, 768, {}, {291, 176, 697, 608, true, 1}},
      {1.5, 1024, 768, {}, {419, 272, 697, 608, true, 1}},
      {2, 1024, 768, {}, {327, 160, 1394, 1216, true, 1}},
      {2.5, 1024, 768, {}, {583, 352, 1394, 1216, true, 1}},
      {3, 1024, 768, {}, {490, 240, 2091, 1824, true, 1}},
      {2, 820, 1180, {}, {123, 572, 1394, 1216, true, 1}},
      {1, 697, 608, {}, {0, 0, 697, 608, true, 1}},
      // Phones and small windows: the side that binds fills the area, the other follows.
      {3, 390, 844, {}, {0, 756, 1170, 1020, false, 2}},
      {3, 844, 390, {}, {595, 0, 1341, 1170, false, 2}},
      {1, 600, 400, {}, {71, 0, 458, 400, false, 1}},
      {1, 696, 608, {}, {0, 0, 696, 607, false, 1}},
      {2, 696, 608, {}, {0, 1, 1392, 1214, false, 2}},
      // A notch and a home bar: inside the safe area, centred in it.
      {3, 844, 390, {0, 47, 21, 47}, {631, 0, 1269, 1107, false, 2}},
      {3, 390, 844, {47, 0, 34, 0}, {0, 775, 1170, 1020, false, 2}},
      // Nonsense in: a ratio of 1, and a picture of one device pixel where there is no room.
      {0, 1024, 768, {}, {163, 80, 697, 608, true, 1}},
      {NAN, 1024, 768, {}, {163, 80, 697, 608, true, 1}},
      {1, 0, 0, {}, {0, 0, 1, 1, false, 1}},
      {1, 100, 100, {60, 0, 60, 0}, {49, 60, 1, 1, false, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(name(row.ratio, row.width, row.height));
    const PictureFit got = fit_picture(row.ratio, row.width, row.height, row.insets);
    EXPECT_EQ(got.x, row.fit.x);
    EXPECT_EQ(got.y, row.fit.y);
    EXPECT_EQ(got.width, row.fit.width);
    EXPECT_EQ(got.height, row.fit.height);
    EXPECT_EQ(got.whole_blocks, row.fit.whole_blocks);
    EXPECT_EQ(got.enlarge, row.fit.enlarge);
  }
}

// Over many viewports and ratios: inside the safe area, centred in it to within the device
// pixels that the corner and the size, being whole, may lose, its proportions kept, and as
// large as can be (two device pixels more would not fit); at its usual size of floor(ratio)
// device pixels a pixel wherever that fits with room to spare; smoothed from the least whole
// enlargement at or above its scale.
TEST(PictureFit, EveryFitIsInsideCentredInProportionAndLargest) {
  const SafeInsets insets{10, 5, 20, 15};
  for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0, 3.5, 4.0}) {
    for (int w = 320; w <= 2000; w += 37) {
      for (int h = 320; h <= 1400; h += 53) {
        SCOPED_TRACE(name(ratio, w, h));
        const PictureFit f = fit_picture(ratio, w, h, insets);
        // The safe area in device pixels, as the page has it.
        const double left = insets.left * ratio, top = insets.top * ratio;
        const double right = (w - insets.right) * ratio, bottom = (h - insets.bottom) * ratio;
        const double eps = 1e-9;
        ASSERT_GE(f.x, left - eps);
        ASSERT_GE(f.y, top - eps);
        ASSERT_LE(f.x + f.width, right + eps);
        ASSERT_LE(f.y + f.height, bottom + eps);
        ASSERT_LT(std::abs((f.x - left) - (right - f.x - f.width)), 3);
        ASSERT_LT(std::abs((f.y - top) - (bottom - f.y - f.height)), 3);
        const int blocks = std::max(1, static_cast<int>(ratio));
        if (697 * blocks + 2 <= right - left && 608 * blocks + 2 <= bottom - top) {
          ASSERT_TRUE(f.whole_blocks);
        }
        if (f.whole_blocks) {
          ASSERT_EQ(f.width, 697 * blocks);
          ASSERT_EQ(f.height, 608 * blocks);
          ASSERT_EQ(f.enlarge, 1);
        } else {
          ASSERT_NEAR(static_cast<double>(f.height) / f.width, 608.0 / 697, 2.0 / f.width);
          ASSERT_TRUE(f.width + 2 > right - left || f.height + 2 > bottom - top);
          const double scale = f.width / 697.0;
          ASSERT_LT(f.enlarge - 1, scale);
          ASSERT_LE(scale, f.enlarge);
        }
      }
    }
  }
}

// The same rectangle maps the page's points back: its corners are the picture's, a designed
// pixel's middle comes back to it, and a point beside the picture lies outside it.
TEST(PictureFit, APointOfThePageIsThePicturesPointUnderIt) {
  const struct {
    double ratio, width, height;
  } screens[] = {{3, 390, 844}, {3, 844, 390}, {2, 820, 1180}, {1, 1024, 768}, {2.5, 1024, 768}};
  for (const auto& s : screens) {
    SCOPED_TRACE(name(s.ratio, s.width, s.height));
    const PictureFit f = fit_picture(s.ratio, s.width, s.height, {});
    const auto css = [&](double device) { return device / s.ratio; };
    const web::PicturePoint corner = picture_point(f, s.ratio, css(f.x), css(f.y));
    EXPECT_NEAR(corner.x, 0, 1e-9);
    EXPECT_NEAR(corner.y, 0, 1e-9);
    const web::PicturePoint far =
        picture_point(f, s.ratio, css(f.x + f.width), css(f.y + f.height));
    EXPECT_NEAR(far.x, 697, 1e-9);
    EXPECT_NEAR(far.y, 608, 1e-9);
    const double scale_x = f.width / 697.0, scale_y = f.height / 608.0;
    const web::PicturePoint start =
        picture_point(f, s.ratio, css(f.x + 348.5 * scale_x), css(f.y + 300.5 * scale_y));
    EXPECT_EQ(std::floor(start.x), 348);
    EXPECT_EQ(std::floor(start.y), 300);
    EXPECT_LT(picture_point(f, s.ratio, css(f.x) - 1, 0).x, 0);
    EXPECT_GT(picture_point(f, s.ratio, 0, css(f.y + f.height) + 1).y, 608);
  }
}

} // namespace
} // namespace quarnix::testing
