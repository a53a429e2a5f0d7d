// Level set-up and scoring.
#include <cmath>

#include "fixture.hpp"

namespace quarnix::testing {
namespace {

// Three draws in [0, 1) and the left, top and code they must give slot 0.
struct DrawCase {
  double r1, r2, r3;
  float left, top;
  std::int16_t code;
};

// Named by its fields in the test's name (GoogleTest would print the bytes, padding and all).
void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << "draws " << c.r1 << " " << c.r2 << " " << c.r3 << " to " << c.left << " " << c.top
       << " code " << c.code;
}

class Placement : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Placement, DrawsGiveCellAndCode) {
  const DrawCase c = GetParam();
  Table t;
  t.draws({c.r1, c.r2, c.r3});
  t.game.seuraavataso();
  EXPECT_EQ(t.r.Picenemy[0].left, c.left);
  EXPECT_EQ(t.r.Picenemy[0].top, c.top);
  EXPECT_EQ(t.r.direction[0], c.code);
  EXPECT_TRUE(t.r.Picenemy[0].visible);
}

// The largest double under 1, the top of a draw's range: times 39 it must still give column 38,
// not 39.
const double below_one = std::nextafter(1.0, 0.0);

// A draw r gives left = 360 + 240 * floor(39 r), top = 960 + 240 * floor(22 r) or code = 1 +
// floor(12 r), by its turn. So 0.5 gives column 19, row 11 and code 7: 4920, 3600, 7.
INSTANTIATE_TEST_SUITE_P(
    Draws, Placement,
    ::testing::Values(DrawCase{0.5, 0.5, 0.5, 4920, 3600, 7}, DrawCase{0, 0, 0, 360, 960, 1},
                      DrawCase{below_one, below_one, below_one, 9480, 6000, 12},
                      // 1/39 times 39 must land in column 1, not 0.
                      DrawCase{1.0 / 39, 1.0 / 22, 1.0 / 12, 600, 1200, 2}));

TEST(Levels, SetUpOfLevelOne) {
  Table t;
  t.draws({0.1, 0.2, 0.3});
  t.game.seuraavataso();
  EXPECT_EQ(t.random.draws(), 3);
  EXPECT_EQ(t.r.Lbllevel2.caption, " 1");
  EXPECT_EQ(t.r.enemiesleft, 1);
  EXPECT_TRUE(t.r.Picenemy[0].visible);
  EXPECT_FALSE(t.r.Picenemy[1].visible);
}

TEST(Levels, DrawsGoSlotBySlotColumnRowDirection) {
  Table t;
  t.r.levelindex = 1;
  // Unequal draws show the order: taken row first, slot 0 would land at 4920, 960 instead of 360,
  // 3600.
  t.draws({0, 0.5, 0, below_one, 0, 0.5});
  t.game.seuraavataso();
  EXPECT_EQ(t.r.Picenemy[0].left, 360);
  EXPECT_EQ(t.r.Picenemy[0].top, 3600);
  EXPECT_EQ(t.r.direction[0], 1);
  EXPECT_EQ(t.r.Picenemy[1].left, 9480);
  EXPECT_EQ(t.r.Picenemy[1].top, 960);
  EXPECT_EQ(t.r.direction[1], 7);
  EXPECT_EQ(t.random.draws(), 6);
}

TEST(Levels, SlotsAboveTheLevelAndShotsAreLeftAlone) {
  Table t;
  t.started();
  // Index 3 sets up slots 0 to 3, so slot 4 is the first that must stay as it was.
  t.r.levelindex = 3;
  t.place(4, 1200, 1200, 5);
  t.place(84, 2400, 2400, 3);
  // Shot slot 1 is spread over Line2[1], shoty[1] and Tmr3.
  t.r.Line2[1] = {5400, 5400, 3000, 3240, true};
  t.r.Tmr3.enabled = true;
  t.r.shoty[1] = 3000;
  const Record before = t.r;
  t.game.seuraavataso();
  EXPECT_EQ(t.r.Picenemy[4].left, before.Picenemy[4].left);
  EXPECT_EQ(t.r.Picenemy[84].top, before.Picenemy[84].top);
  EXPECT_EQ(t.r.direction[4], 5);
  EXPECT_TRUE(t.r.Picenemy[84].visible);
  EXPECT_EQ(t.r.Line2[1].y1, 3000);
  EXPECT_TRUE(t.r.Line2[1].visible);
  EXPECT_TRUE(t.r.Tmr3.enabled);
  EXPECT_EQ(t.r.enemiesleft, 4);
  // Three draws came from started, then three for each of the four slots.
  EXPECT_EQ(t.random.draws(), 3 + 12);
}

TEST(Scoring, HitThatLeavesEnemiesChangesOnlyTheCount) {
  Table t;
  t.started();
  t.r.levelindex = 2;
  t.r.enemiesleft = 3;
  // Comparing the whole record with this copy catches a change to any other field.
  Record expected = t.r;
  t.game.osuma();
  expected.enemiesleft = 2;
  expected.score = 1;
  expected.Lblscore2.caption = " 1";
  EXPECT_EQ(t.r, expected);
  EXPECT_EQ(t.random.draws(), 3);
}

TEST(Scoring, ClearingLevelOneSetsUpLevelTwo) {
  Table t;
  t.started();
  // osuma counts the hit but hides no enemy, so the test does that itself.
  t.r.Picenemy[0].visible = false;
  t.draws({0, 0, 0, below_one, below_one, below_one});
  t.game.osuma();
  EXPECT_EQ(t.r.score, 1);
  EXPECT_EQ(t.r.Lblscore2.caption, " 1");
  EXPECT_EQ(t.r.levelindex, 1);
  EXPECT_EQ(t.r.Lbllevel2.caption, " 2");
  EXPECT_EQ(t.r.enemiesleft, 2);
  EXPECT_EQ(t.random.draws(), 3 + 6);
  EXPECT_EQ(t.r.Picenemy[1].left, 9480);
}

TEST(Scoring, LevelEightyFiveRepeats) {
  Table t;
  t.started();
  t.r.levelindex = 84;
  t.r.enemiesleft = 1;
  // started has already drawn, so the difference is what counts: 85 slots * 3 draws = 255.
  const auto drawn = t.random.draws();
  t.game.osuma();
  EXPECT_EQ(t.r.levelindex, 84);
  EXPECT_EQ(t.r.Lbllevel2.caption, " 85");
  EXPECT_EQ(t.r.enemiesleft, 85);
  EXPECT_EQ(t.random.draws() - drawn, 255);
  for (const auto& e : t.r.Picenemy) {
    EXPECT_TRUE(e.visible);
  }
}

// Deliberate: the hit that would pass 32767 leaves the score there; the rest of the hit stands.
TEST(Scoring, ScoreStopsAtItsLimit) {
  Table t;
  t.started();
  // One below the largest 16-bit signed value: the first hit reaches it and the next two must not
  // wrap, while enemiesleft still goes from 3 to 0.
  t.r.score = 32766;
  t.r.enemiesleft = 3;
  t.game.osuma();
  EXPECT_EQ(t.r.score, 32767);
  t.game.osuma();
  EXPECT_EQ(t.r.score, 32767);
  EXPECT_EQ(t.r.Lblscore2.caption, " 32767");
  EXPECT_EQ(t.r.enemiesleft, 1);
  t.game.osuma();
  EXPECT_EQ(t.r.levelindex, 1); // the last hit of the level still moves on
}

TEST(Scoring, ScoreAfterClearingLevelsIsTriangular) {
  Table t;
  t.started();
  for (int level = 1; level <= 85; ++level) {
    // Later totals build on this count, so the test stops at the first wrong level.
    ASSERT_EQ(t.r.enemiesleft, level);
    for (int i = 0; i < level; ++i) {
      t.r.Picenemy[static_cast<std::size_t>(i)].visible = false;
      t.game.osuma();
    }
    // Level n adds n hits, so 1 + 2 + 3 = 6 after level 3 and 85 * 86 / 2 = 3655 after level 85.
    ASSERT_EQ(t.r.score, level * (level + 1) / 2);
  }
  EXPECT_EQ(t.r.score, 3655);
  EXPECT_EQ(t.r.levelindex, 84);
}

} // namespace
} // namespace quarnix::testing
