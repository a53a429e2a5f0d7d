// Enlarging by a whole factor: every pixel a block of its colour, clipped to both frames.
#include <gtest/gtest.h>

#include <vector>

#include "quarnix/window/platform/enlarge.hpp"

namespace quarnix::testing {
namespace {

// A small source whose every pixel differs, and a target filled with a colour no pixel has.
struct Frames {
  static constexpr std::uint32_t untouched = 0xDEADBEEF;
  std::vector<std::uint32_t> source;
  std::vector<std::uint32_t> target;
  Frame from;
  Frame to;

  Frames(int w, int h, int tw, int th, int tpitch)
      : source(static_cast<std::size_t>(w * h)),
        target(static_cast<std::size_t>(tpitch * th), untouched), from{source.data(), w, w, h},
        to{target.data(), tpitch, tw, th} {
    for (std::size_t n = 0; n < source.size(); ++n) {
      source[n] = static_cast<std::uint32_t>(0x010203 * (n + 1));
    }
  }
};

TEST(Enlarge, EveryPixelBecomesABlockAndNothingElseIsWritten) {
  struct Case {
    int scale;
    PixelRect part;
    int tw, th, tpitch; // the target
    PixelRect written;
  };
  const Case cases[] = {
      {2, {0, 0, 5, 4}, 10, 8, 10, {0, 0, 10, 8}},  // the whole source, exactly
      {3, {1, 1, 2, 2}, 15, 12, 16, {3, 3, 6, 6}},  // a part, rows wider than the frame
      {2, {3, 2, 4, 9}, 10, 8, 12, {6, 4, 4, 4}},   // reaching past the source
      {3, {0, 0, 5, 4}, 10, 7, 10, {0, 0, 10, 7}},  // a target cutting a block in two
      {1, {2, 1, 2, 2}, 5, 4, 5, {2, 1, 2, 2}},     // scale 1 copies
      {2, {-2, -1, 3, 3}, 10, 8, 10, {0, 0, 2, 4}}, // starting before the source
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Frames f(5, 4, c.tw, c.th, c.tpitch);
    EXPECT_EQ(enlarge(f.from, c.part, c.scale, f.to), c.written);
    for (int y = 0; y < c.th; ++y) {
      for (int x = 0; x < c.tpitch; ++x) {
        const bool inside = x >= c.written.x && x < c.written.x + c.written.w && y >= c.written.y &&
                            y < c.written.y + c.written.h;
        const std::uint32_t want = inside ? f.from.at(x / c.scale, y / c.scale) : Frames::untouched;
        ASSERT_EQ(f.to.at(x, y), want) << x << ", " << y;
      }
    }
  }
}

TEST(Enlarge, NothingOutsideEitherFrameIsWritten) {
  Frames f(5, 4, 10, 8, 10);
  EXPECT_TRUE(enlarge(f.from, {5, 0, 3, 3}, 2, f.to).empty());
  EXPECT_TRUE(enlarge(f.from, {0, 0, 0, 4}, 2, f.to).empty());
  EXPECT_TRUE(enlarge(f.from, {0, 0, 5, 4}, 0, f.to).empty());
  Frames small(5, 4, 3, 3, 3);
  EXPECT_TRUE(enlarge(small.from, {2, 2, 3, 2}, 2, small.to).empty()) << "blocks start at 4, 4";
  for (std::uint32_t p : f.target) {
    ASSERT_EQ(p, Frames::untouched);
  }
}

} // namespace
} // namespace quarnix::testing
