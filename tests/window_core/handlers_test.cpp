// The window's input handlers: the ship follows the pointer, a click fires, the ticker draws.
#include <gtest/gtest.h>

#include "game_table.hpp"
#include "quarnix/window/core/handlers.hpp"

namespace quarnix::testing {
namespace {

TEST(Handlers, PointerMoveClampsAndNeedsTheShip) {
  const std::pair<float, float> cases[] = {{119, 120},   {120, 120},   {-5000, 120},
                                           {9720, 9720}, {9721, 9720}, {4000, 4000}};
  for (const auto& [x, left] : cases) {
    Table t;
    t.started();
    pointermove(t.game, x);
    EXPECT_EQ(t.r.Picown.left, left) << x;
  }
  Table t;
  t.game.loadgame();
  pointermove(t.game, 300);
  EXPECT_EQ(t.r.Picown.left, 4920);
  t.r.Picown.left = 50; // a hand-set place is still clamped while the ship is hidden
  pointermove(t.game, 300);
  EXPECT_EQ(t.r.Picown.left, 120);
}

TEST(Handlers, ClickFiresOnlyWhileTheShipIsShown) {
  Table t;
  t.game.loadgame();
  clickfire(t.game);
  EXPECT_FALSE(t.r.Tmr2.enabled);
  t.draws({0.5, 0.5, 0.5});
  t.game.startgame();
  clickfire(t.game);
  EXPECT_TRUE(t.r.Tmr2.enabled);
}

TEST(Handlers, RandomTickMovesTheSequenceOn) {
  Table t;
  QueuedRandom reference;
  randomtick(t.game);
  randomtick(t.game);
  reference.draw();
  reference.draw();
  EXPECT_EQ(t.random.draws(), 2);
  EXPECT_EQ(t.random.draw(), reference.draw());
}

} // namespace
} // namespace quarnix::testing
