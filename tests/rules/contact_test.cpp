// Contact damage and game over.
#include "fixture.hpp"

namespace quarnix::testing {
namespace {

// One enemy position and whether it must cost the ship 15 energy.
struct ContactCase {
  float enemy_left, enemy_top;
  bool touches;
};

// Named by its fields in the test's name (GoogleTest would print the bytes, padding and all).
void PrintTo(const ContactCase& c, std::ostream* out) {
  *out << "enemy at " << c.enemy_left << " " << c.enemy_top << (c.touches ? " touches" : " clear");
}

// The plain TEST cases below share this name but not this class: TEST derives from
// ::testing::Test, and the parameterised runs register as Edges/Contact.
class Contact : public ::testing::TestWithParam<ContactCase> {};

// The ship at left 4920.
TEST_P(Contact, StrictEdges) {
  const ContactCase c = GetParam();
  Table t;
  t.started();
  t.place(0, c.enemy_left, c.enemy_top, 7);
  t.game.tarkistus2();
  EXPECT_EQ(t.r.energy, c.touches ? 2505 : 2520);
  EXPECT_EQ(t.r.Lblenergy.width, c.touches ? 2505 : 2520);
}

// At 4920 + 615 the enemy's left edge only meets the ship's right edge, which is no contact; at
// 4920 + 614 they overlap by one unit. From above, the limit lies between tops 7080 and 7081.
INSTANTIATE_TEST_SUITE_P(
    Edges, Contact,
    ::testing::Values(ContactCase{4920, 7080, false}, ContactCase{4920, 7081, true},
                      ContactCase{4920, 7920, true}, ContactCase{4920 + 615, 7200, false},
                      ContactCase{4920 - 615, 7200, false}, ContactCase{4920 + 614, 7200, true},
                      ContactCase{4920 - 614, 7200, true}));

TEST(Contact, TwoEnemiesCostThirty) {
  Table t;
  t.started();
  // The check covers slots 0 to levelindex, so index 1 brings the second enemy in: 2520 - 2 * 15 =
  // 2490.
  t.r.levelindex = 1;
  t.place(0, 4920, 7200, 7);
  t.place(1, 5040, 7440, 7);
  t.game.tarkistus2();
  EXPECT_EQ(t.r.energy, 2490);
}

TEST(Contact, LowerIndexEndsTheGameAndTheOtherNoLongerCounts) {
  Table t;
  t.started();
  t.r.levelindex = 1;
  t.place(0, 4920, 7200, 7);
  t.place(1, 5040, 7440, 7);
  // One contact's worth is left, so slot 0 ends the game; had slot 1 still counted, the energy
  // would be -15.
  t.r.energy = 15;
  t.r.Lblenergy.width = 15;
  t.game.tarkistus2();
  EXPECT_EQ(t.r.energy, 0);
  EXPECT_TRUE(t.r.Lblgameover.visible);
}

TEST(Contact, EnergyRunsDownOverOneHundredSixtyEightContacts) {
  Table t;
  t.started();
  // Each call costs 15 and 2520 / 15 = 168, so 167 calls leave 15 and the next one ends the game.
  for (int n = 1; n <= 167; ++n) {
    t.game.vihollisosuma();
  }
  EXPECT_EQ(t.r.energy, 15);
  EXPECT_EQ(t.r.Lblenergy.width, 15);
  EXPECT_TRUE(t.r.Lblenergy.visible);
  t.game.vihollisosuma();
  EXPECT_EQ(t.r.energy, 0);
  EXPECT_EQ(t.r.Lblenergy.width, 15); // hidden, not narrowed
  EXPECT_FALSE(t.r.Lblenergy.visible);
  EXPECT_TRUE(t.r.Cmdnew.visible);
}

TEST(Contact, ShotStepsCostEnergyToo) {
  Table t;
  t.started();
  t.place(0, 5280, 7200, 7); // on the ship, right of the shot's x 5220
  t.r.Picown.left = 4920;
  t.game.ammus();
  // The shot misses the enemy, and the contact check that follows the hit check takes 15.
  t.game.shottick(0);
  EXPECT_EQ(t.r.energy, 2505);
  t.game.maintick(); // the enemy moves to 7440 and still touches
  EXPECT_EQ(t.r.energy, 2490);
}

TEST(GameOver, HidesEverythingAndKeepsTheLabels) {
  Table t;
  t.started();
  // Ten levels cleared give 10 * 11 / 2 = 55 points; the level index must outlive the game over.
  t.r.levelindex = 10;
  t.r.score = 55;
  t.r.Lblscore2.caption = " 55";
  t.place(84, 1200, 1200, 3); // beyond the level: hidden too
  t.r.Line2[2].visible = true;
  t.r.Tmr4.enabled = true;
  t.game.peliloppu();
  const Record& r = t.r;
  for (const auto& e : r.Picenemy) {
    EXPECT_FALSE(e.visible);
  }
  for (const auto& l : r.Line2) {
    EXPECT_FALSE(l.visible);
  }
  EXPECT_FALSE(r.Picown.visible);
  EXPECT_FALSE(r.Tmr2.enabled || r.Tmr3.enabled || r.Tmr4.enabled || r.Tmr5.enabled);
  EXPECT_TRUE(r.Tmr1.enabled);
  EXPECT_TRUE(r.Lblgameover.visible);
  EXPECT_TRUE(r.Cmdnew.visible);
  EXPECT_FALSE(r.pointerhidden);
  EXPECT_TRUE(r.Lblscore2.visible && r.Lbllevel2.visible && r.Lblhigh2.visible);
  EXPECT_EQ(r.hiscore, 55);
  EXPECT_EQ(r.Lblhigh2.caption, " 55");
  EXPECT_EQ(r.levelindex, 10);
}

TEST(GameOver, HiScoreOnlyForABetterScore) {
  struct Case {
    std::int16_t score, hiscore, after;
    const char* caption;
  };
  // Equalling the best is not beating it. The hi-score is set below without its caption, so the
  // caption reads 0 unless peliloppu writes it.
  for (const Case c : {Case{40, 40, 40, " 0"}, Case{39, 40, 40, " 0"}, Case{41, 40, 41, " 41"}}) {
    Table t;
    t.started();
    t.r.score = c.score;
    t.r.hiscore = c.hiscore;
    t.game.peliloppu();
    EXPECT_EQ(t.r.hiscore, c.after);
    EXPECT_EQ(t.r.Lblhigh2.caption, c.caption); // the caption only changes with a new best
  }
}

} // namespace
} // namespace quarnix::testing
