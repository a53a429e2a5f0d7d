// A picture at a scale: after every update the device image is the whole picture enlarged, and
// only the blocks of pixels that changed were written.
#include <gtest/gtest.h>

#include <vector>

#include "quarnix/window/platform/enlarge.hpp"
#include "quarnix/window/platform/scaled_picture.hpp"

namespace quarnix::testing {
namespace {

constexpr std::uint32_t unwritten = 0xDEADBEEF;

// A device image in memory, with a row pitch wider than the picture, as a shared-memory image's.
struct Device {
  std::vector<std::uint32_t> pixels;
  Frame frame;
  Device(int w, int h, int pitch)
      : pixels(static_cast<std::size_t>(pitch * h), unwritten), frame{pixels.data(), pitch, w, h} {}
};

// The picture enlarged afresh, for comparison.
std::vector<std::uint32_t> expected(const ScaledPicture& p, const Device& d) {
  Device fresh(d.frame.width, d.frame.height, d.frame.pitch);
  enlarge(p.frame(), {0, 0, p.frame().width, p.frame().height}, p.scale(), fresh.frame);
  return fresh.pixels;
}

void paint(const ScaledPicture& p, PixelRect r, std::uint32_t colour) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      p.frame().at(x, y) = colour;
    }
  }
}

TEST(ScaledPicture, AnUpdateWritesOnlyTheBlocksOfWhatChanged) {
  for (int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    // 37 pixels across: runs across chunk boundaries and a short chunk at the row's end.
    ScaledPicture picture(37, 11, scale);
    Device device(37 * scale, 11 * scale, 37 * scale + 5);
    EXPECT_EQ(picture.repaint(device.frame), (PixelRect{0, 0, 37 * scale, 11 * scale}));
    EXPECT_EQ(device.pixels, expected(picture, device));

    // Nothing changed within the rectangle: nothing is written.
    EXPECT_TRUE(picture.update({0, 0, 37, 11}, device.frame).empty());

    paint(picture, {6, 2, 4, 3}, 0x112233);  // across the chunk boundary at 8
    paint(picture, {36, 9, 1, 1}, 0x445566); // the last pixel
    paint(picture, {20, 5, 2, 1}, 0x778899); // below the rectangle updated first
    const std::vector<std::uint32_t> before = device.pixels;
    const PixelRect written = picture.update({0, 0, 37, 5}, device.frame);
    EXPECT_EQ(written, (PixelRect{6 * scale, 2 * scale, 4 * scale, 3 * scale}));
    for (int y = 0; y < device.frame.height; ++y) {
      for (int x = 0; x < device.frame.pitch; ++x) {
        const bool inside = x >= written.x && x < written.x + written.w && y >= written.y &&
                            y < written.y + written.h;
        const std::size_t at = static_cast<std::size_t>(y * device.frame.pitch + x);
        ASSERT_EQ(device.pixels[at], inside ? 0x112233u : before[at]) << x << ", " << y;
      }
    }

    // The changes outside it count when their part is updated.
    EXPECT_EQ(picture.update({0, 0, 37, 11}, device.frame),
              (PixelRect{20 * scale, 5 * scale, 17 * scale, 5 * scale}));
    EXPECT_EQ(device.pixels, expected(picture, device));
  }
}

TEST(ScaledPicture, ASmallerDeviceImageCutsTheBlocksAtItsEdge) {
  ScaledPicture picture(10, 6, 2);
  Device device(7, 5, 8); // a window cut through the middle of a block both ways
  picture.repaint(device.frame);
  paint(picture, {0, 0, 10, 6}, 0x00FF00);
  EXPECT_EQ(picture.update({0, 0, 10, 6}, device.frame), (PixelRect{0, 0, 7, 5}));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(device.frame.at(x, y), x < 7 ? 0x00FF00u : unwritten) << x << ", " << y;
    }
  }
}

} // namespace
} // namespace quarnix::testing
