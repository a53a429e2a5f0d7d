// The record's first values and the flow from Start to game over to New game.
#include "fixture.hpp"
#include "quarnix/rules/number_text.hpp"

namespace quarnix::testing {
namespace {

// Follows a record from its first values through loading, starting, game over and New game, then
// checks the number captions and the default random source. Where a handler may change few fields
// or none, the whole record is compared, so a stray change elsewhere fails too. The calls build on
// each other: loadgame fills the energy, startgame shows the ship and sets up level 1, running out
// of energy brings up Cmdnew, and newgame hides the last game's labels and offers Cmdstart again.
TEST(Record, NewRecordHoldsTheDesignedValues) {
  const Record r;
  EXPECT_EQ(r.levelindex, 0);
  EXPECT_EQ(r.energy, 0);
  EXPECT_EQ(r.score, 0);
  for (int i = 0; i < enemyslots; ++i) {
    const auto& e = r.Picenemy[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.direction[static_cast<std::size_t>(i)], 0);
    EXPECT_FALSE(e.visible);
    // The slots fill five rows, column by column. Slot 84 is column 84 / 5 = 16 and row 84 % 5 =
    // 4, which gives left 120 + 9600 = 9720 and top 720 + 2400 = 3120.
    EXPECT_EQ(e.left, 120 + 600 * (i / 5));
    EXPECT_EQ(e.top, 720 + 600 * (i % 5));
  }
  EXPECT_EQ(r.Picenemy[84].left, 9720);
  EXPECT_EQ(r.Picenemy[84].top, 3120);
  EXPECT_EQ(r.Picown.left, 4920);
  EXPECT_FALSE(r.Picown.visible);
  EXPECT_TRUE(r.Cmdstart.visible);
  EXPECT_FALSE(r.Cmdnew.visible);
  EXPECT_TRUE(r.Tmr1.enabled && r.Tmr5.enabled);
  EXPECT_FALSE(r.Tmr2.enabled || r.Tmr3.enabled || r.Tmr4.enabled);
  EXPECT_FALSE(r.pointerhidden);
  EXPECT_EQ(r.Lblscore2.caption, " 0");
  EXPECT_EQ(r.Lblhigh2.caption, " 0");
  EXPECT_EQ(r.Lbllevel2.caption, "");
  EXPECT_FALSE(r.Lblenergy.visible);
  EXPECT_EQ(r.Lblenergy.width, 2520);
  EXPECT_EQ(r.Line2[2].x1, 5640);
  EXPECT_EQ(r.Line2[2].y2, 7560);
}

TEST(Flow, LoadGameSetsScoreAndEnergyOnly) {
  Table t;
  Record expected = t.r;
  t.game.loadgame();
  // The score of a new record is already 0, so the energy is the one field that differs
  // afterwards.
  expected.energy = 2520;
  EXPECT_EQ(t.r, expected);
}

TEST(Flow, MainTicksBeforeTheFirstStartChangeNothing) {
  Table t;
  t.game.loadgame();
  const Record before = t.r;
  for (int n = 0; n < 100; ++n) {
    t.game.maintick();
  }
  EXPECT_EQ(t.r, before);
}

TEST(Flow, StartShowsTheGame) {
  Table t;
  t.started();
  const Record& r = t.r;
  EXPECT_FALSE(r.Cmdstart.visible);
  EXPECT_TRUE(r.Picown.visible);
  EXPECT_EQ(r.Picown.left, 4920);
  EXPECT_TRUE(r.pointerhidden);
  EXPECT_EQ(r.Lbllevel2.caption, " 1");
  EXPECT_EQ(r.Lblscore2.caption, " 0");
  EXPECT_TRUE(r.Lblenergy.visible && r.Lblhigh1.visible && r.Lbllevel1.visible);
  EXPECT_EQ(r.enemiesleft, 1);
}

// Two whole games: the second starts afresh and the hi-score of the first remains.
TEST(Flow, SecondGameStartsAfresh) {
  Table t;
  t.started();
  t.r.Picenemy[0].visible = false;
  t.game.osuma(); // level 2
  // The ship where the pointer took it.
  t.r.Picown.left = 300;
  // Placed after osuma, because setting up level 2 places both enemies anew. Both overlap the ship
  // at 300, so each pass costs 30 and the loop ends after 2520 / 30 = 84 passes.
  t.place(0, 240, 7440, 7);
  t.place(1, 240, 7440, 7);
  while (!t.r.Cmdnew.visible) {
    t.game.tarkistus2();
  }
  EXPECT_EQ(t.r.hiscore, 1);
  EXPECT_EQ(t.r.Lblscore2.caption, " 1");
  EXPECT_EQ(t.r.Lbllevel2.caption, " 2");
  t.game.newgame();
  EXPECT_FALSE(t.r.Lblscore1.visible || t.r.Lblscore2.visible || t.r.Lbllevel1.visible ||
               t.r.Lbllevel2.visible || t.r.Lblgameover.visible || t.r.Cmdnew.visible);
  EXPECT_TRUE(t.r.Lblhigh1.visible && t.r.Lblhigh2.visible && t.r.Cmdstart.visible);
  EXPECT_FALSE(t.r.Lblenergy.visible);
  EXPECT_EQ(t.r.Lblenergy.width, 2520);
  // Tmr5 stays off between games, and startgame turns it on again.
  EXPECT_FALSE(t.r.Tmr5.enabled);
  EXPECT_EQ(t.r.Picown.left, 4920);
  t.draws({0.5, 0.5, 0.5});
  t.game.startgame();
  EXPECT_EQ(t.r.score, 0);
  EXPECT_EQ(t.r.energy, 2520);
  EXPECT_EQ(t.r.levelindex, 0);
  EXPECT_EQ(t.r.Lbllevel2.caption, " 1");
  EXPECT_EQ(t.r.hiscore, 1);
  EXPECT_EQ(t.r.Lblhigh2.caption, " 1");
  EXPECT_TRUE(t.r.Tmr5.enabled);
}

TEST(NumberText, Captions) {
  // Numbers from zero up get a space where the minus sign would stand. -32768 has no positive
  // counterpart in 16 bits, so building its text by negating it in that type would fail.
  const std::pair<std::int16_t, const char*> cases[] = {
      {0, " 0"}, {1, " 1"}, {85, " 85"}, {32767, " 32767"}, {-1, "-1"}, {-32768, "-32768"}};
  for (const auto& [n, text] : cases) {
    EXPECT_EQ(numbertext(n), text);
  }
}

TEST(Random, DefaultDrawsStayBelowOneAndSpread) {
  DefaultRandom random;
  double low = 1, high = 0, sum = 0;
  const int n = 1000000;
  for (int i = 0; i < n; ++i) {
    const double v = random.draw();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    low = std::min(low, v);
    high = std::max(high, v);
    sum += v;
  }
  // Among a million even draws, the chance that none falls below 1e-4 is about e^-100. The mean
  // strays by about 0.0003, so 0.002 leaves wide room.
  EXPECT_LT(low, 1e-4);
  EXPECT_GT(high, 1 - 1e-4);
  EXPECT_NEAR(sum / n, 0.5, 0.002);
  DefaultRandom again;
  DefaultRandom fresh;
  EXPECT_EQ(again.draw(), fresh.draw()); // a fixed starting state
}

} // namespace
} // namespace quarnix::testing
