// Labels: the energy bar, labels drawn over labels, and captions that change.
#include <algorithm>

#include "canvas_fixture.hpp"

namespace quarnix::testing {
namespace {

// The green columns of the energy bar's rows, 8 to 16 (y 120 to 255).
struct Bar {
  int first = -1;
  int last = -1;
  bool solid = true; // every pixel from first to last green, on every row
};

Bar energy_bar(const CanvasTest& t) {
  Bar bar;
  for (int y = 8; y <= 16; ++y) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < Canvas::width; ++x) {
      if (t.px(x, y) == green) {
        first = first < 0 ? x : first;
        last = x;
      }
    }
    if (y == 8) {
      bar.first = first;
      bar.last = last;
    }
    bar.solid = bar.solid && first == bar.first && last == bar.last;
    for (int x = first; first >= 0 && x <= last; ++x) {
      bar.solid = bar.solid && t.px(x, y) == green;
    }
  }
  return bar;
}

TEST_F(CanvasTest, TheEnergyBarShrinksFromTheRightAndKeepsItsLeftEnd) {
  game.loadgame();
  game.startgame();
  struct Case {
    float width;
    int last; // -1: no bar at all
  };
  for (const Case c : {Case{2520, 687}, Case{2505, 686}, Case{15, 520}, Case{0, -1}}) {
    r.Lblenergy.width = c.width;
    draw();
    const Bar bar = energy_bar(*this);
    if (c.last < 0) {
      EXPECT_EQ(bar.first, -1) << c.width;
      continue;
    }
    EXPECT_EQ(bar.first, 520) << c.width;
    EXPECT_EQ(bar.last, c.last) << c.width;
    EXPECT_TRUE(bar.solid) << c.width;
    // The bar's full height shows over the hi-score labels' top row, and no more.
    EXPECT_EQ(px(520, 16), green);
    EXPECT_NE(px(520, 17), green);
    EXPECT_NE(px(520, 7), green);
  }
}

TEST_F(CanvasTest, TheLevelTextsShowWholeOverTheScoreLabels) {
  game.loadgame();
  game.startgame();
  // Lbllevel1 and Lbllevel2 cover rows 16 to 40; the score labels' rows 16 to 24 lie below them.
  const auto level_area = [this] {
    Pixels area;
    for (int y = 16; y < 41; ++y) {
      for (int x = 8; x < 8 + 49 + 7 + 73; ++x) {
        area.push_back(px(x, y));
      }
    }
    return area;
  };
  draw();
  const Pixels with_scores = level_area();
  r.Lblscore1.visible = false;
  r.Lblscore2.visible = false;
  draw();
  const Pixels alone = level_area();
  EXPECT_EQ(with_scores, alone);
  const int inked = static_cast<int>(std::count(alone.begin(), alone.end(), green));
  EXPECT_GT(inked, 40) << "\"Level:\" and the level number show in green";
  // And the score labels still show above them.
  r.Lblscore1.visible = true;
  draw();
  int score_ink = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 8; x < 57; ++x) {
      score_ink += px(x, y) == yellow ? 1 : 0;
    }
  }
  EXPECT_GT(score_ink, 20);
}

TEST_F(CanvasTest, AChangedCaptionIsDrawnAnew) {
  game.loadgame();
  game.startgame();
  draw();
  const Pixels before = copy_of(picture);
  r.Lblscore2.caption = " 12345";
  draw();
  const Pixels after = copy_of(picture);
  EXPECT_NE(before, after);
  EXPECT_EQ(first_difference(after, fresh()), "");
  // Back to the old caption gives the old picture.
  r.Lblscore2.caption = " 0";
  draw();
  EXPECT_EQ(first_difference(copy_of(picture), before), "");
}

TEST_F(CanvasTest, ALabelIsClippedToItsRectangle) {
  game.loadgame();
  game.startgame();
  // Far too long for the label's 73 pixels from column 64: the text stops at its right edge,
  // short of the hi-score labels.
  r.Lblscore2.caption = " 8888888888888888888888888888";
  draw();
  int inside = 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 64; x < 137; ++x) {
      inside += px(x, y) == yellow ? 1 : 0;
    }
    for (int x = 137; x < Canvas::width; ++x) {
      ASSERT_NE(px(x, y), yellow) << x << ", " << y;
    }
  }
  EXPECT_GT(inside, 100);
}

} // namespace
} // namespace quarnix::testing
