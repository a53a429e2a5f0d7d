// The browser's presenter's arithmetic: the canvas's byte order, and one put or several.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "quarnix/window/platform/web/canvas_pixels.hpp"

namespace quarnix::testing {
namespace {

using web::copy_as_canvas_pixels;
using web::rectangles_to_put;

// The canvas reads bytes R, G, B, A: a pixel 0x00RRGGBB comes out as those bytes, opaque, in
// place, and nothing beyond the part is written.
TEST(CanvasPixels, EachPixelBecomesItsColoursBytesInTheCanvasOrder) {
  constexpr int w = 4, h = 3, pitch = 5;
  std::vector<std::uint32_t> picture(pitch * h, 0x00ffffffu);
  const Frame from{picture.data(), pitch, w, h};
  from.at(1, 1) = 0x00123456u;
  from.at(2, 1) = 0x00ff0000u;
  from.at(1, 2) = 0x000000ffu;
  constexpr std::uint32_t untouched = 0xdeadbeefu;
  std::vector<std::uint32_t> canvas(pitch * h, untouched);
  copy_as_canvas_pixels(from, {1, 1, 2, 2}, canvas.data());

  const auto bytes = [&](int x, int y) {
    std::uint8_t b[4];
    std::memcpy(b, &canvas[static_cast<std::size_t>(y * pitch + x)], 4);
    return std::vector<int>(b, b + 4);
  };
  EXPECT_EQ(bytes(1, 1), (std::vector<int>{0x12, 0x34, 0x56, 0xff}));
  EXPECT_EQ(bytes(2, 1), (std::vector<int>{0xff, 0x00, 0x00, 0xff}));
  EXPECT_EQ(bytes(1, 2), (std::vector<int>{0x00, 0x00, 0xff, 0xff}));
  EXPECT_EQ(bytes(2, 2), (std::vector<int>{0xff, 0xff, 0xff, 0xff}));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < pitch; ++x) {
      if (x < 1 || x > 2 || y < 1) {
        EXPECT_EQ(canvas[static_cast<std::size_t>(y * pitch + x)], untouched) << x << "," << y;
      }
    }
  }
}

// Parts are put one by one only where that is cheaper than their bounding box counting each
// put's fixed cost: two shots far apart yes, a level's many bands no.
TEST(CanvasPixels, PartsArePutAloneOnlyWhereThatPutsLess) {
  const PixelRect whole{0, 0, 697, 608};
  struct Case {
    const char* what;
    PixelRect dirty;
    std::vector<PixelRect> parts;
    std::vector<PixelRect> put;
  };
  const std::vector<PixelRect> bands = [] {
    std::vector<PixelRect> all;
    for (int y = 0; y < 608; y += 16) {
      all.push_back({0, y, 697, 12});
    }
    return all;
  }();
  const Case cases[] = {
      {"two small parts far apart",
       whole,
       {{10, 10, 8, 8}, {600, 500, 8, 8}},
       {{10, 10, 8, 8}, {600, 500, 8, 8}}},
      {"one part", {5, 5, 20, 20}, {{5, 5, 20, 20}}, {{5, 5, 20, 20}}},
      {"bands covering most of the box", whole, bands, {whole}},
      {"no parts said", {3, 4, 5, 6}, {}, {{3, 4, 5, 6}}},
      {"only empty parts", {3, 4, 5, 6}, {{3, 4, 0, 6}}, {{3, 4, 5, 6}}},
      {"empty parts left out",
       whole,
       {{1, 1, 4, 4}, {50, 50, 0, 0}, {400, 400, 4, 4}},
       {{1, 1, 4, 4}, {400, 400, 4, 4}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rectangles_to_put(c.dirty, c.parts), c.put) << c.what;
  }
}

} // namespace
} // namespace quarnix::testing
