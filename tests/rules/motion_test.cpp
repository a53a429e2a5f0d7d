// Enemy motion and the bounce table.
#include <random>

#include "fixture.hpp"
#include "quarnix/rules/bounce.hpp"

namespace quarnix::testing {
namespace {

struct MoveCase {
  float left, top;
  std::int16_t code;
  float after_left, after_top;
  std::int16_t after_code;
};

// Named by its fields in the test's name (GoogleTest would print the bytes, padding and all).
void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << c.left << " " << c.top << " code " << c.code << " to " << c.after_left << " "
       << c.after_top << " code " << c.after_code;
}

class OneTick : public ::testing::TestWithParam<MoveCase> {};

TEST_P(OneTick, MovesThenTurns) {
  const MoveCase c = GetParam();
  Table t;
  t.place(0, c.left, c.top, c.code);
  t.game.maintick();
  EXPECT_EQ(t.r.Picenemy[0].left, c.after_left);
  EXPECT_EQ(t.r.Picenemy[0].top, c.after_top);
  EXPECT_EQ(t.r.direction[0], c.after_code);
}

INSTANTIATE_TEST_SUITE_P(Walls, OneTick,
                         ::testing::Values(MoveCase{9600, 960, 1, 9720, 720, 7},    // corner
                                           MoveCase{9720, 720, 7, 9600, 960, 7},    // and back
                                           MoveCase{4920, 960, 1, 5040, 720, 6},    // top
                                           MoveCase{5040, 720, 6, 5160, 960, 6},    // and away
                                           MoveCase{9600, 3600, 1, 9720, 3360, 12}, // right
                                           MoveCase{9720, 3360, 12, 9600, 3120, 12},
                                           MoveCase{360, 960, 2, 600, 720, 5},   // top
                                           MoveCase{360, 7680, 8, 120, 7920, 2}, // corner
                                           MoveCase{120, 7920, 2, 360, 7680, 2},
                                           MoveCase{4920, 3600, 7, 4800, 3840, 7}, // free flight
                                           MoveCase{4920, 3600, 0, 4920, 3600, 0}, // no code
                                           MoveCase{4920, 3600, 13, 4920, 3600, 13}));

TEST(Motion, OnlyVisibleEnemiesOfTheLevelMove) {
  Table t;
  t.r.levelindex = 2;
  t.place(0, 4920, 3600, 7);
  t.place(1, 4920, 3600, 7);
  t.r.Picenemy[1].visible = false;
  t.place(3, 4920, 3600, 7); // above the level: left alone though shown
  t.game.maintick();
  EXPECT_EQ(t.r.Picenemy[0].top, 3840);
  EXPECT_EQ(t.r.Picenemy[1].top, 3600);
  EXPECT_EQ(t.r.Picenemy[3].top, 3600);
}

TEST(Motion, TwinsMoveTogether) {
  Table t;
  t.r.levelindex = 1;
  t.place(0, 600, 1200, 5);
  t.place(1, 600, 1200, 5);
  for (int n = 0; n < 1000; ++n) {
    t.game.maintick();
    ASSERT_EQ(t.r.Picenemy[0].left, t.r.Picenemy[1].left);
    ASSERT_EQ(t.r.Picenemy[0].top, t.r.Picenemy[1].top);
    ASSERT_EQ(t.r.direction[0], t.r.direction[1]);
  }
}

// Every cell and code that a level set-up gives: the enemy stays in the box, never meets two
// rules in one tick and comes home after 480 ticks (steep) or 240 (the others), not before.
TEST(Motion, EveryStartComesHome) {
  for (int column = 0; column < 39; ++column) {
    for (int row = 0; row < 22; ++row) {
      for (std::int16_t code = 1; code <= 12; ++code) {
        Table t;
        const float left = 240.0f * static_cast<float>(column) + 360.0f;
        const float top = 240.0f * static_cast<float>(row) + 960.0f;
        t.place(0, left, top, code);
        t.r.energy = 30000; // contact with the ship must not end the flight
        const bool steep = code == 1 || code == 6 || code == 7 || code == 12;
        const int period = steep ? 480 : 240;
        auto& e = t.r.Picenemy[0];
        for (int n = 1; n <= period; ++n) {
          const float before_left = e.left;
          const float before_top = e.top;
          const std::int16_t before = t.r.direction[0];
          const Step step = step_of(before);
          const float moved_left = before_left + step.across;
          const float moved_top = before_top + step.down;
          ASSERT_LE(bounce_scan(before, moved_left, moved_top).fired, 1)
              << column << "," << row << "," << code;
          t.game.maintick();
          ASSERT_TRUE(e.left >= frameleft && e.left <= maxleft && e.top >= frametop &&
                      e.top <= maxtop)
              << "left the box from " << left << "," << top << " code " << code;
          const bool home = e.left == left && e.top == top && t.r.direction[0] == code;
          ASSERT_EQ(home, n == period)
              << "tick " << n << " from " << left << "," << top << " code " << code;
        }
      }
    }
  }
}

// The fast bounce must agree with the ordered scan everywhere, including states that only
// hand-set records reach: wall values, values off the walls, beyond the box, odd codes.
TEST(Bounce, AgreesWithTheOrderedScan) {
  const float values[] = {-1e30f, -240, 0,    119,  120,  121,  360,  719,   720,  721,
                          4920,   7919, 7920, 7921, 9719, 9720, 9721, 10000, 1e30f};
  for (int code = -2; code <= 14; ++code) {
    for (float left : values) {
      for (float top : values) {
        const auto c = static_cast<std::int16_t>(code);
        ASSERT_EQ(bounce(c, left, top), bounce_scan(c, left, top).code)
            << code << " at " << left << "," << top;
      }
    }
  }
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> lattice(-10, 100);
  std::uniform_int_distribution<int> codes(0, 13);
  for (int n = 0; n < 200000; ++n) {
    const auto c = static_cast<std::int16_t>(codes(gen));
    const float left = 120.0f * static_cast<float>(lattice(gen));
    const float top = 120.0f * static_cast<float>(lattice(gen));
    ASSERT_EQ(bounce(c, left, top), bounce_scan(c, left, top).code)
        << c << " at " << left << "," << top;
  }
}

// The walls are four distinct values, so a turned code never meets a second rule at the same
// place, wherever the enemy stands.
TEST(Bounce, NoPlaceFiresTwoRules) {
  const float values[] = {-240, 120, 360, 720, 4920, 7920, 9720, 10080};
  for (std::int16_t code = 1; code <= 12; ++code) {
    for (float left : values) {
      for (float top : values) {
        EXPECT_LE(bounce_scan(code, left, top).fired, 1) << code << " at " << left << "," << top;
      }
    }
  }
}

// The tick counts contacts during the motion pass; the result must be that of moving every
// enemy first and then running the contact check, game overs in the middle included.
TEST(Motion, TickEqualsMotionPassThenContactCheck) {
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> lattice(1, 80);
  std::uniform_int_distribution<int> low(55, 66);
  std::uniform_int_distribution<int> codes(1, 12);
  std::uniform_int_distribution<int> energies(0, 6);
  for (int n = 0; n < 3000; ++n) {
    Table t;
    t.started();
    t.r.levelindex = static_cast<std::int16_t>(n % 85);
    for (int i = 0; i <= t.r.levelindex; ++i) {
      t.place(i, 120.0f * static_cast<float>(lattice(gen)), 120.0f * static_cast<float>(low(gen)),
              static_cast<std::int16_t>(codes(gen)));
      t.r.Picenemy[static_cast<std::size_t>(i)].visible = gen() % 4 != 0;
    }
    t.r.Picown.left = 120.0f * static_cast<float>(lattice(gen));
    t.r.energy = static_cast<std::int16_t>(15 * energies(gen));
    Table reference;
    reference.r = t.r;
    for (int i = 0; i <= reference.r.levelindex; ++i) {
      auto& e = reference.r.Picenemy[static_cast<std::size_t>(i)];
      auto& code = reference.r.direction[static_cast<std::size_t>(i)];
      if (e.visible) {
        e.left += step_of(code).across;
        e.top += step_of(code).down;
        code = bounce_scan(code, e.left, e.top).code;
      }
    }
    reference.game.tarkistus2();
    t.game.maintick();
    ASSERT_EQ(t.r, reference.r) << "case " << n;
  }
}

} // namespace
} // namespace quarnix::testing
