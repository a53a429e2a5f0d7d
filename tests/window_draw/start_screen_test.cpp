// The first picture: the title, the credits, the frame and the Start button on black.
#include <array>

#include "canvas_fixture.hpp"
#include <algorithm>
#include <utility>

namespace quarnix::testing {
namespace {

bool inside(PixelRect rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
}

struct Area {
  const char* name;
  PixelRect rect;
  std::uint32_t colour; // the text, face or line colour that must show in it
};

TEST_F(CanvasTest, TheStartScreenShowsOnlyTitleCreditsFrameAndStartOnBlack) {
  game.loadgame();
  draw();
  // Pixel places: twips divided by 15.
  const std::array<Area, 8> areas = {{
      {"Lblotsikko", {184, 8, 297, 33}, cyan},
      {"Lblcopy", {16, 576, 121, 25}, green},
      {"Lblwritten", {496, 576, 185, 25}, green},
      {"Cmdstart", {296, 288, 105, 25}, orange},
      {"Line1(0)", {8, 48, 681, 1}, yellow},
      {"Line1(1)", {8, 48, 1, 521}, yellow},
      {"Line1(2)", {688, 48, 1, 521}, yellow},
      {"Line1(3)", {8, 568, 681, 1}, yellow},
  }};
  std::array<int, areas.size()> found{};
  int strays = 0;
  for (int y = 0; y < Canvas::height; ++y) {
    for (int x = 0; x < Canvas::width; ++x) {
      const std::uint32_t colour = px(x, y);
      bool placed = false;
      for (std::size_t n = 0; n < areas.size(); ++n) {
        if (inside(areas[n].rect, x, y)) {
          placed = true;
          found[n] += colour == areas[n].colour ? 1 : 0;
        }
      }
      if (!placed && colour != black) {
        ADD_FAILURE_AT(__FILE__, __LINE__)
            << "stray pixel " << hex(colour) << " at (" << x << ", " << y << ")";
        if (++strays == 5) {
          return;
        }
      }
    }
  }
  for (std::size_t n = 0; n < areas.size(); ++n) {
    EXPECT_GT(found[n], 20) << areas[n].name << " shows too little of " << hex(areas[n].colour);
  }
  // The frame lines are whole, corners included.
  for (int x = 8; x <= 688; ++x) {
    EXPECT_EQ(px(x, 48), yellow) << x;
    EXPECT_EQ(px(x, 568), yellow) << x;
  }
  for (int y = 48; y <= 568; ++y) {
    EXPECT_EQ(px(8, y), yellow) << y;
    EXPECT_EQ(px(688, y), yellow) << y;
  }
}

TEST_F(CanvasTest, TheTitleIsCentredAndTheCreditsLeftAligned) {
  game.loadgame();
  draw();
  // The columns holding ink, per label.
  const auto inked = [this](PixelRect rect, std::uint32_t ink) {
    int first = Canvas::width;
    int last = -1;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      for (int x = rect.x; x < rect.x + rect.w; ++x) {
        if (px(x, y) == ink) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
    return std::pair{first, last};
  };
  const auto [title_first, title_last] = inked({184, 8, 297, 33}, cyan);
  // Centred on column 184 + 297 / 2, within a pixel or two for the slant of the letters.
  EXPECT_NEAR((title_first + title_last) / 2.0, 184 + 297 / 2.0, 3.0);
  EXPECT_GT(title_last - title_first, 100);
  const auto [copy_first, copy_last] = inked({16, 576, 121, 25}, green);
  EXPECT_LE(copy_first, 16 + 2);
  EXPECT_LT(copy_last, 16 + 121);
}

} // namespace
} // namespace quarnix::testing
