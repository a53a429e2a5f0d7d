// Sprites and shots on the playfield: places, the frame they hide, and who covers whom.
#include "canvas_fixture.hpp"
#include "quarnix/images/images.hpp"

namespace quarnix::testing {
namespace {

std::uint32_t rgb(const Image& image, int x, int y) { return image.at(x, y) & 0xFFFFFFu; }

struct RangeEnd {
  const char* side;
  float left, top;
  // The frame pixels the enemy's outermost column or row lies on: from (x, y), n steps of
  // (dx, dy), each showing the image's pixel (ix, iy) + step × (dx, dy).
  int x, y, dx, dy, n, ix, iy;
};

// Named by its fields in the test's name (GoogleTest would print the bytes, padding and all).
void PrintTo(const RangeEnd& e, std::ostream* out) { *out << e.side; }

class EnemyAtRangeEnd : public CanvasTest, public ::testing::WithParamInterface<RangeEnd> {};

TEST_P(EnemyAtRangeEnd, HidesTheFrameLineAlongItsSide) {
  const RangeEnd& c = GetParam();
  bare_play_field();
  place(3, c.left, c.top);
  draw();
  const Image& image = enemyimage(3);
  int hidden = 0;
  for (int s = 0; s < c.n; ++s) {
    const std::uint32_t want = rgb(image, c.ix + s * c.dx, c.iy + s * c.dy);
    EXPECT_EQ(hex(px(c.x + s * c.dx, c.y + s * c.dy)), hex(want)) << c.side << " step " << s;
    hidden += want != yellow ? 1 : 0;
  }
  // Some of the line under the square really is covered (the enemy's stripes are not yellow).
  EXPECT_GT(hidden, 0);
  // Just past the square the line shows again.
  EXPECT_EQ(px(c.x - c.dx, c.y - c.dy), yellow) << c.side;
  EXPECT_EQ(px(c.x + c.n * c.dx, c.y + c.n * c.dy), yellow) << c.side;
}

// Enemy pixel places: left / 15 and top / 15; its square is 41 pixels.
INSTANTIATE_TEST_SUITE_P(
    Canvas, EnemyAtRangeEnd,
    ::testing::Values(RangeEnd{"left", 120, 3000, 8, 200, 0, 1, 41, 0, 0},
                      RangeEnd{"right", 9720, 3000, 688, 200, 0, 1, 41, 40, 0},
                      RangeEnd{"top", 4800, 720, 320, 48, 1, 0, 41, 0, 0},
                      RangeEnd{"bottom", 4800, 7920, 320, 568, 1, 0, 41, 0, 40}),
    [](const ::testing::TestParamInfo<RangeEnd>& c) { return std::string(c.param.side); });

TEST_F(CanvasTest, PicturesAreCopiedUnscaledAndOpaqueWithTheirSlotsColouring) {
  bare_play_field();
  // Over the frame's top line, so that the image's black shows as black over yellow.
  place(0, 120 + 15 * 20, 720 - 15 * 20);
  place(84, 4800, 3000);
  r.Picown.visible = true;
  r.Picown.left = 7200;
  draw();
  const auto matches = [this](const Image& image, int x0, int y0) {
    for (int y = 0; y < 41; ++y) {
      for (int x = 0; x < 41; ++x) {
        if (px(x0 + x, y0 + y) != rgb(image, x, y)) {
          return ::testing::AssertionFailure()
                 << "(" << x << ", " << y << ") is " << hex(px(x0 + x, y0 + y)) << ", expected "
                 << hex(rgb(image, x, y));
        }
      }
    }
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(matches(enemyimage(0), 28, 28));
  EXPECT_TRUE(matches(enemyimage(4), 320, 200));
  EXPECT_TRUE(matches(shipimage(), 480, 512));
  // The ship's top is 7680 whatever else happens: nothing of it above row 512.
  EXPECT_EQ(px(500, 511), black);
}

TEST_F(CanvasTest, AShotCoversThreeColumnsOverTheShipsGun) {
  game.loadgame();
  game.startgame();
  r.Picown.left = 3000; // pixel column 200
  game.ammus();
  game.shottick(0);
  game.shottick(0);
  ASSERT_TRUE(r.Line2[0].visible);
  ASSERT_EQ(r.Line2[0].x1, 3300.0f);
  draw();
  const int top = static_cast<int>(r.Line2[0].y1) / 15;
  const int bottom = static_cast<int>(r.Line2[0].y2) / 15;
  ASSERT_LT(bottom, 512) << "the shot has left the ship";
  for (int y = top; y <= bottom; ++y) {
    EXPECT_EQ(px(218, y), black) << y;
    for (int x = 219; x <= 221; ++x) {
      EXPECT_EQ(px(x, y), yellow) << x << ", " << y;
    }
    EXPECT_EQ(px(222, y), black) << y;
  }
  EXPECT_EQ(px(220, top - 1), black);
  EXPECT_EQ(px(220, bottom + 1), black);
  // Those are the gun's blue columns of the ship below.
  const Image& ship = shipimage();
  for (int x = 19; x <= 21; ++x) {
    EXPECT_EQ(rgb(ship, x, 2), 0x0000FFu) << x;
    EXPECT_EQ(px(200 + x, 512 + 2), 0x0000FFu) << x;
  }
}

TEST_F(CanvasTest, AShotUnderAnEnemyIsHiddenThere) {
  bare_play_field();
  r.Line2[1] = {3300, 3300, 3000, 3240, true};
  place(1, 3000, 3120); // covers rows 208 to 248, the shot's rows 200 to 216 in part
  draw();
  EXPECT_EQ(px(220, 200), yellow);
  EXPECT_EQ(px(220, 207), yellow);
  EXPECT_EQ(px(220, 208), rgb(enemyimage(1), 20, 0));
  EXPECT_NE(px(220, 208), yellow);
}

// Two sprites at the same place: the one drawn later shows.
struct Stacking {
  const char* name;
  int lower, upper; // enemy slots, or -1 for the ship
};

// Named by its fields in the test's name (GoogleTest would print the bytes, padding and all).
void PrintTo(const Stacking& s, std::ostream* out) { *out << s.name; }

class StackingOrder : public CanvasTest, public ::testing::WithParamInterface<Stacking> {};

TEST_P(StackingOrder, TheLaterDrawnSpriteCoversTheOther) {
  const Stacking& c = GetParam();
  bare_play_field();
  const auto show = [this](int slot, float left) {
    if (slot < 0) {
      r.Picown.visible = true;
      r.Picown.left = left;
    } else {
      place(slot, left, 7680);
    }
  };
  const auto image = [](int slot) -> const Image& {
    return slot < 0 ? shipimage() : enemyimage(slot % 5);
  };
  // The upper one stands 10 pixels to the right, so both show and the overlap tells.
  show(c.lower, 3000);
  show(c.upper, 3150);
  draw();
  for (int y = 0; y < 41; ++y) {
    for (int x = 10; x < 41; ++x) {
      ASSERT_EQ(hex(px(200 + x, 512 + y)), hex(rgb(image(c.upper), x - 10, y)))
          << c.name << " at " << x << ", " << y;
    }
    for (int x = 0; x < 10; ++x) {
      ASSERT_EQ(hex(px(200 + x, 512 + y)), hex(rgb(image(c.lower), x, y)))
          << c.name << " at " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Canvas, StackingOrder,
                         ::testing::Values(Stacking{"higher_enemy_over_lower", 2, 7},
                                           Stacking{"enemy_84_over_enemy_83", 83, 84},
                                           Stacking{"ship_over_enemy_0", 0, -1},
                                           Stacking{"enemy_1_over_ship", -1, 1},
                                           Stacking{"enemy_5_over_ship", -1, 5}),
                         [](const ::testing::TestParamInfo<Stacking>& c) {
                           return std::string(c.param.name);
                         });

} // namespace
} // namespace quarnix::testing
