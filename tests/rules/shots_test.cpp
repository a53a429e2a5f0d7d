// Firing, flight and the shot collision check.
#include <string>

#include "fixture.hpp"

namespace quarnix::testing {
namespace {

struct FireCase {
  bool busy0, busy1, busy2;
  int filled; // -1 for none
};

// Named by its fields in the test's name (GoogleTest would print the bytes, padding and all).
void PrintTo(const FireCase& c, std::ostream* out) {
  *out << "busy " << c.busy0 << c.busy1 << c.busy2 << ", fills " << c.filled;
}

class Firing : public ::testing::TestWithParam<FireCase> {};

TEST_P(Firing, FillsTheFirstFreeSlot) {
  const FireCase c = GetParam();
  Table t;
  t.started();
  t.r.Picown.left = 1000;
  t.r.Tmr2.enabled = c.busy0;
  t.r.Tmr3.enabled = c.busy1;
  t.r.Tmr4.enabled = c.busy2;
  Record expected = t.r;
  t.game.ammus();
  expected.fired = c.filled >= 0 ? 1 : 0;
  if (c.filled >= 0) {
    const auto k = static_cast<std::size_t>(c.filled);
    expected.shotx[k] = 1300;
    expected.shoty[k] = 7680;
    expected.Line2[k].x1 = 1300;
    expected.Line2[k].x2 = 1300;
    expected.shot_timer(c.filled).enabled = true;
  }
  EXPECT_EQ(t.r, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, Firing,
    ::testing::Values(FireCase{false, false, false, 0}, FireCase{false, true, true, 0},
                      FireCase{true, false, false, 1}, FireCase{true, true, false, 2},
                      FireCase{true, false, true, 1}, FireCase{true, true, true, -1}));

TEST(Shots, ShotXFollowsTheShipAtFiringOnly) {
  Table t;
  t.started();
  t.r.Picown.left = 120;
  t.game.ammus();
  t.r.Picown.left = 9720;
  t.game.ammus();
  EXPECT_EQ(t.r.shotx[0], 420);
  EXPECT_EQ(t.r.shotx[1], 10020);
  t.game.shottick(0);
  EXPECT_EQ(t.r.Line2[0].x1, 420);
}

TEST(Shots, FlightShowsNineteenStepsThenFrees) {
  Table t;
  t.started({0, 0, 0}); // the enemy far to the left, out of the way
  t.r.Picown.left = 9000;
  t.game.ammus();
  EXPECT_FALSE(t.r.Line2[0].visible); // armed, not shown
  for (int n = 1; n <= 19; ++n) {
    t.game.shottick(0);
    ASSERT_TRUE(t.r.Line2[0].visible);
    ASSERT_EQ(t.r.Line2[0].y1, 7680 - 360 * n);
    ASSERT_EQ(t.r.Line2[0].y2, 7680 - 360 * n + 240);
  }
  EXPECT_EQ(t.r.shoty[0], 840);
  t.game.shottick(0);
  EXPECT_FALSE(t.r.Line2[0].visible);
  EXPECT_FALSE(t.r.Tmr2.enabled);
  EXPECT_EQ(t.r.shoty[0], 840);
  EXPECT_EQ(t.r.Line2[0].y1, 840); // a freed slot keeps its last place
}

TEST(Shots, ArmedShotHitsNothing) {
  Table t;
  t.started();
  t.place(0, 4920, 7200, 7); // over the ship's top edge
  t.game.ammus();
  t.r.Line2[0].y1 = 7400; // stale place of an earlier flight, overlapping the enemy
  t.r.Line2[0].y2 = 7640;
  t.game.tarkistus1(); // as another slot's tick would; slot 0 is not shown yet
  EXPECT_TRUE(t.r.Picenemy[0].visible);
}

struct EdgeCase {
  float enemy_left, enemy_top;
  bool hit;
};

// Named by its fields in the test's name (GoogleTest would print the bytes, padding and all).
void PrintTo(const EdgeCase& c, std::ostream* out) {
  *out << "enemy at " << c.enemy_left << " " << c.enemy_top << (c.hit ? " hit" : " missed");
}

class ShotEdges : public ::testing::TestWithParam<EdgeCase> {};

// A shown shot at x 5220 from y 3000 to 3240, one enemy; all four comparisons are strict.
TEST_P(ShotEdges, StrictOverlap) {
  const EdgeCase c = GetParam();
  Table t;
  t.started();
  t.place(0, c.enemy_left, c.enemy_top, 7);
  t.r.Line2[0] = {5220, 5220, 3000, 3240, true};
  t.r.Tmr2.enabled = true;
  t.draws({0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
  t.game.tarkistus1();
  EXPECT_EQ(t.r.score, c.hit ? 1 : 0);
  EXPECT_EQ(t.r.Tmr2.enabled, !c.hit);
}

INSTANTIATE_TEST_SUITE_P(Edges, ShotEdges,
                         ::testing::Values(EdgeCase{4920, 2880, true},
                                           EdgeCase{5220 - 615, 2880, false}, // left + 615 = x
                                           EdgeCase{5220 - 614, 2880, true},
                                           EdgeCase{5220, 2880, false}, // left = x
                                           EdgeCase{5219, 2880, true},
                                           EdgeCase{4920, 3000 - 615, false}, // top + 615 = y1
                                           EdgeCase{4920, 3000 - 614, true},
                                           EdgeCase{4920, 3240, false}, // top = y2
                                           EdgeCase{4920, 3239, true}));

TEST(Shots, TopStepStillHits) {
  Table t;
  t.started();
  t.place(0, 4920, 600, 7); // reaches down to 1215: only the top step touches it
  t.r.Picown.left = 4920;
  t.game.ammus();
  t.r.shoty[0] = 1200;
  t.draws({0, 0, 0, 0, 0, 0});
  t.game.shottick(0);
  EXPECT_EQ(t.r.shoty[0], 840);
  EXPECT_EQ(t.r.score, 1);
  EXPECT_FALSE(t.r.Tmr2.enabled);
}

TEST(Shots, TwoSlotsTwoEnemiesOnePass) {
  Table t;
  t.started();
  t.r.levelindex = 2;
  t.place(0, 1200, 3000, 7);
  t.place(1, 6000, 3000, 7);
  t.place(2, 9000, 6000, 7);
  t.r.enemiesleft = 3;
  t.r.Line2[0] = {1500, 1500, 3200, 3440, true};
  t.r.Line2[1] = {6300, 6300, 3200, 3440, true};
  t.r.Tmr2.enabled = t.r.Tmr3.enabled = true;
  t.game.tarkistus1();
  EXPECT_EQ(t.r.score, 2);
  EXPECT_EQ(t.r.enemiesleft, 1);
  EXPECT_FALSE(t.r.Picenemy[0].visible);
  EXPECT_FALSE(t.r.Picenemy[1].visible);
}

TEST(Shots, TwoShotsOneEnemy) {
  Table t;
  t.started();
  t.r.levelindex = 1;
  t.place(0, 1200, 3000, 7);
  t.place(1, 9000, 6000, 7);
  t.r.enemiesleft = 2;
  t.r.Line2[1] = {1500, 1500, 3200, 3440, true};
  t.r.Line2[2] = {1600, 1600, 3200, 3440, true};
  t.r.Tmr3.enabled = t.r.Tmr4.enabled = true;
  t.game.tarkistus1();
  EXPECT_EQ(t.r.score, 1);
  EXPECT_FALSE(t.r.Tmr3.enabled);
  EXPECT_TRUE(t.r.Tmr4.enabled);
  EXPECT_TRUE(t.r.Line2[2].visible);
}

TEST(Shots, OneShotTwoEnemiesTheLowerSlotGoes) {
  Table t;
  t.started();
  t.r.levelindex = 6;
  for (int i = 0; i <= 6; ++i) {
    t.place(i, 9000, 600.0f + 120.0f * static_cast<float>(i), 7);
  }
  t.place(3, 1200, 3000, 7);
  t.place(5, 1320, 3120, 7);
  t.r.enemiesleft = 7;
  t.r.Line2[0] = {1500, 1500, 3200, 3440, true};
  t.r.Tmr2.enabled = true;
  t.game.tarkistus1();
  EXPECT_FALSE(t.r.Picenemy[3].visible);
  EXPECT_TRUE(t.r.Picenemy[5].visible);
  EXPECT_EQ(t.r.score, 1);
}

// A hit that clears level 1 places level 2 at once: a later slot of the same pass reads the new
// bound and hits a freshly placed enemy, an earlier slot does not go back for it.
TEST(Shots, OnlyLaterSlotsSeeALevelPlacedInThePass) {
  struct Case {
    int clearing; // the slot under level 1's enemy
    int over;     // the slot where the new enemy 1 lands
    bool new_hit;
  };
  for (const Case c : {Case{0, 1, true}, Case{1, 0, false}}) {
    SCOPED_TRACE("slot " + std::to_string(c.clearing) + " clears the level");
    Table t;
    t.started({0.5, 0.5, 0.5}); // enemy 0 at 4920, 3600
    t.r.Line2[static_cast<std::size_t>(c.clearing)] = {5220, 5220, 3700, 3940, true};
    // The new enemy 1 lands at column 0, row 0: 360, 960.
    t.r.Line2[static_cast<std::size_t>(c.over)] = {500, 500, 1000, 1240, true};
    t.r.Tmr2.enabled = true;
    t.r.Tmr3.enabled = true;
    t.draws({0.9, 0.9, 0.9, 0, 0, 0});
    t.game.tarkistus1();
    EXPECT_EQ(t.r.score, c.new_hit ? 2 : 1);
    EXPECT_EQ(t.r.levelindex, 1);
    EXPECT_TRUE(t.r.Picenemy[0].visible); // the new enemy 0 far away
    EXPECT_EQ(t.r.Picenemy[1].visible, !c.new_hit);
    EXPECT_EQ(t.r.Line2[static_cast<std::size_t>(c.over)].visible, !c.new_hit);
    EXPECT_EQ(t.r.enemiesleft, c.new_hit ? 1 : 2);
  }
}

TEST(Shots, PassWithoutShotsStillChecksContact) {
  Table t;
  t.started();
  t.place(0, 4920, 7200, 7);
  t.game.tarkistus1();
  EXPECT_EQ(t.r.energy, 2520 - 15);
  EXPECT_EQ(t.r.score, 0);
}

TEST(Shots, InFlightShotCarriesIntoTheNextLevel) {
  Table t;
  t.started({0.5, 0.5, 0.5});
  t.r.Line2[0] = {5220, 5220, 3700, 3940, true};
  t.r.Tmr2.enabled = true;
  t.r.Line2[2] = {8000, 8000, 2000, 2240, true}; // flying over nothing
  t.r.Tmr4.enabled = true;
  t.draws({0, 0.9, 0, 0, 0.9, 0});
  t.game.tarkistus1();
  EXPECT_EQ(t.r.levelindex, 1);
  EXPECT_TRUE(t.r.Line2[2].visible);
  EXPECT_EQ(t.r.Line2[2].y1, 2000);
  EXPECT_TRUE(t.r.Tmr4.enabled);
}

} // namespace
} // namespace quarnix::testing
