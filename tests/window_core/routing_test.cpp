// Which handler each input reaches, over each kind of element and in each play state.
#include <gtest/gtest.h>

#include <vector>

#include "fixture.hpp"
#include "quarnix/window/core/input_router.hpp"

namespace quarnix {
namespace {

using namespace testing;
using namespace element;
using H = HandlerCall;

enum class State { start, playing, shooting, over };

// In play the ship stands at its home, pixels 328 to 368 of rows 512 to 552, and the one enemy
// at pixels 328 to 368 of rows 240 to 280. A shot has just risen to pixels 488 to 504 of
// column 348 when shooting.
void enter(Table& t, State s) {
  switch (s) {
  case State::start:
    t.loaded();
    break;
  case State::playing:
    t.started();
    break;
  case State::shooting:
    t.started();
    t.game.ammus();
    t.game.shottick(0);
    break;
  case State::over:
    t.ended();
    break;
  }
}

const char* name(H h) {
  switch (h) {
  case H::none:
    return "none";
  case H::pointermove:
    return "pointermove";
  case H::clickfire:
    return "clickfire";
  case H::startgame:
    return "startgame";
  case H::newgame:
    return "newgame";
  }
  return "?";
}

struct Row {
  const char* what;
  State state;
  InputEvent event;
  H handler;
  bool changed;
};

TEST(Routing, EachEventReachesItsHandlerOverEachKindOfElement) {
  const Row rows[] = {
      {"move over the bare window", State::start, move(100, 400), H::pointermove, false},
      {"move over Start", State::start, move(300, 295), H::none, false},
      {"move over the title", State::start, move(300, 20), H::none, false},
      {"move where Game over! is hidden", State::start, move(300, 260), H::pointermove, false},
      {"press on the bare window", State::start, press(100, 400), H::clickfire, false},
      {"press on a credits line", State::start, press(20, 580), H::clickfire, false},
      {"press where Game over! is hidden", State::start, press(300, 260), H::clickfire, false},
      {"press on Start arms it", State::start, press(300, 295), H::none, true},
      {"secondary press", State::start, press(100, 400, MouseButton::secondary), H::none, false},
      {"release on Start never pressed", State::start, release(300, 295), H::none, false},

      {"move over the bare window", State::playing, move(100, 400), H::pointermove, true},
      {"move over an enemy", State::playing, move(340, 250), H::none, false},
      {"move over the ship", State::playing, move(340, 520), H::none, false},
      {"move over Score:", State::playing, move(10, 5), H::none, false},
      {"move over the energy bar", State::playing, move(530, 10), H::none, false},
      {"move over the frame's left line", State::playing, move(8, 300), H::pointermove, true},
      {"move beyond the designed area", State::playing, move(800, 100), H::pointermove, true},
      {"press on an enemy", State::playing, press(340, 250), H::clickfire, true},
      {"press on the ship", State::playing, press(340, 520), H::clickfire, true},
      {"press on Score:", State::playing, press(10, 5), H::clickfire, true},
      {"press on the energy bar", State::playing, press(530, 10), H::clickfire, true},
      {"press where Start is hidden", State::playing, press(300, 295), H::clickfire, true},
      {"press beyond the designed area", State::playing, press(800, 700), H::clickfire, true},
      {"middle press", State::playing, press(100, 400, MouseButton::middle), H::none, false},

      {"move over a flying shot", State::shooting, move(348, 495), H::pointermove, true},
      {"press on a flying shot", State::shooting, press(348, 495), H::clickfire, true},

      {"press on Game over!", State::over, press(300, 260), H::none, false},
      {"move over Game over!", State::over, move(300, 260), H::none, false},
      {"press on New game arms it", State::over, press(300, 335), H::none, true},
      {"press on the bare window", State::over, press(100, 400), H::clickfire, false},
      {"press on Hi-Score:", State::over, press(530, 20), H::clickfire, false},
      {"move over the bare window", State::over, move(100, 400), H::pointermove, false},
  };
  for (const Row& row : rows) {
    Table t;
    enter(t, row.state);
    InputRouter router(t.game);
    const Routed routed = router.handle(row.event);
    EXPECT_STREQ(name(routed.handler), name(row.handler)) << row.what;
    EXPECT_EQ(routed.changed, row.changed) << row.what;
  }
}

TEST(Routing, EveryPressFiresWhileTheShipIsShownAndOnlyThen) {
  Table t;
  t.started();
  InputRouter router(t.game);
  // A press on an enemy, one on the ship and the fast second press of a double-click.
  router.handle(press(340, 250));
  router.handle(release(340, 250));
  router.handle(press(340, 520));
  EXPECT_TRUE(t.r.Tmr2.enabled && t.r.Tmr3.enabled && !t.r.Tmr4.enabled);
  router.handle(press(340, 520));
  EXPECT_TRUE(t.r.Tmr4.enabled);

  Table start;
  start.loaded();
  InputRouter idle(start.game);
  EXPECT_EQ(idle.handle(press(100, 400)).handler, H::clickfire);
  EXPECT_FALSE(start.r.Tmr2.enabled);
}

// After each followed move the pointer stands on the ship's leftmost column, so a move to the
// left is followed at once and one to the right only once it has passed the ship's right edge.
TEST(Routing, TheShipsOwnRowHoldsThePointerOverTheShip) {
  Table t;
  t.started();
  InputRouter router(t.game);
  struct Step {
    int x, y;
    float left;
  };
  const Step steps[] = {
      {300, 520, 4500}, // left of the ship: followed
      {301, 520, 4500}, // now over the ship's second column
      {340, 520, 4500}, // still over it
      {341, 520, 5115}, // just past its right edge: the ship jumps to the pointer
      {340, 520, 5100}, // one pixel left: followed at once
      {339, 552, 5085}, // in the ship's last row
      {340, 520, 5085}, // one pixel right: over the ship again
      {341, 553, 5115}, // the same column below the ship's row: followed
      {345, 400, 5175}, // above the row, over nothing
  };
  for (const Step& s : steps) {
    router.handle(move(s.x, s.y));
    EXPECT_EQ(t.r.Picown.left, s.left) << s.x << "," << s.y;
  }
}

TEST(Routing, PointerBeyondTheWindowStillMovesTheShipToItsLimits) {
  Table t;
  t.started();
  InputRouter router(t.game);
  router.handle(move(800, 100));
  EXPECT_EQ(t.r.Picown.left, maxleft);
  router.handle(move(-5, 520));
  EXPECT_EQ(t.r.Picown.left, frameleft);
}

struct Sequence {
  const char* what;
  std::vector<InputEvent> events;
  std::vector<H> handlers;
};

TEST(Routing, PushButtonsClickOnReleaseOverThemselves) {
  const InputEvent on_start = press(300, 295);
  const InputEvent off_start = move(100, 400);
  const Sequence sequences[] = {
      {"press and release on Start", {on_start, release(300, 295)}, {H::none, H::startgame}},
      {"release elsewhere cancels",
       {on_start, off_start, release(100, 400)},
       {H::none, H::pointermove, H::none}},
      {"back over it before the release",
       {on_start, off_start, move(310, 290), release(310, 290)},
       {H::none, H::pointermove, H::none, H::startgame}},
      {"pressed elsewhere, released on Start",
       {press(100, 400), release(300, 295)},
       {H::clickfire, H::none}},
      {"secondary button",
       {press(300, 295, MouseButton::secondary), release(300, 295, MouseButton::secondary)},
       {H::none, H::none}},
      {"a secondary release keeps it armed",
       {on_start, release(300, 295, MouseButton::secondary), release(300, 295)},
       {H::none, H::none, H::startgame}},
      {"the access key while armed: the hidden button disarms",
       {on_start, key(Key::s), release(300, 295)},
       {H::none, H::startgame, H::none}},
  };
  for (const Sequence& s : sequences) {
    Table t;
    t.loaded();
    InputRouter router(t.game);
    ASSERT_EQ(s.events.size(), s.handlers.size()) << s.what;
    for (std::size_t n = 0; n < s.events.size(); ++n) {
      EXPECT_STREQ(name(router.handle(s.events[n]).handler), name(s.handlers[n]))
          << s.what << ", event " << n;
    }
    EXPECT_FALSE(router.armed()) << s.what;
  }
}

TEST(Routing, AnArmedButtonLooksSunkenOnlyWhileThePointerIsOverIt) {
  Table t;
  t.ended();
  InputRouter router(t.game);
  router.handle(press(300, 335));
  EXPECT_EQ(router.armed(), Cmdnew);
  EXPECT_EQ(router.sunken(), Cmdnew);
  EXPECT_TRUE(router.handle(move(100, 400)).changed);
  EXPECT_EQ(router.armed(), Cmdnew);
  EXPECT_FALSE(router.sunken());
  EXPECT_TRUE(router.handle(move(300, 335)).changed);
  EXPECT_EQ(router.sunken(), Cmdnew);
  EXPECT_EQ(router.handle(release(300, 335)).handler, H::newgame);
  EXPECT_FALSE(router.armed());
  EXPECT_FALSE(router.sunken());
  // New game hid its own button and put Start back, which takes the focus.
  EXPECT_EQ(router.focus(), Cmdstart);
}

// Start pressed with the mouse, then started from the keyboard: the button is gone, and when it
// comes back after the next game the old press no longer counts.
TEST(Routing, AnArmedButtonHiddenMeanwhileIsDisarmed) {
  Table t;
  t.loaded();
  t.draws({0.5, 0.5, 0.5});
  InputRouter router(t.game);
  router.handle(press(300, 295));
  ASSERT_EQ(router.armed(), Cmdstart);
  EXPECT_EQ(router.handle(key(Key::s)).handler, H::startgame);
  EXPECT_FALSE(router.armed());
  EXPECT_FALSE(router.sunken());
  t.game.peliloppu();
  router.settle();
  EXPECT_EQ(router.handle(key(Key::n)).handler, H::newgame);
  ASSERT_TRUE(t.r.Cmdstart.visible);
  EXPECT_EQ(router.handle(release(300, 295)).handler, H::none);
}

KeyPressed with(Key k, bool alt, bool shift, bool ctrl, bool repeat) {
  return {k, alt, shift, ctrl, repeat};
}

TEST(Routing, KeysClickOnlyShownButtons) {
  const Row rows[] = {
      {"S", State::start, key(Key::s), H::startgame, true},
      {"Alt+S", State::start, key(Key::s, true), H::startgame, true},
      {"Shift+S", State::start, key(Key::s, false, true), H::startgame, true},
      {"Ctrl+S", State::start, with(Key::s, false, false, true, false), H::none, false},
      {"S held down", State::start, with(Key::s, false, false, false, true), H::none, false},
      {"N with New game hidden", State::start, key(Key::n), H::none, false},
      {"Alt+N with New game hidden", State::start, key(Key::n, true), H::none, false},
      {"another key", State::start, key(Key::other), H::none, false},
      {"Space on the focused Start", State::start, key(Key::space), H::startgame, true},
      {"Enter on the focused Start", State::start, key(Key::enter), H::startgame, true},
      {"Alt+Enter", State::start, key(Key::enter, true), H::none, false},
      {"Enter held down", State::start, with(Key::enter, false, false, false, true), H::none,
       false},
      {"S in play", State::playing, key(Key::s), H::none, false},
      {"Alt+N in play", State::playing, key(Key::n, true), H::none, false},
      {"Enter with an enemy focused", State::playing, key(Key::enter), H::none, false},
      {"N at the game over", State::over, key(Key::n), H::newgame, true},
      {"Alt+N at the game over", State::over, key(Key::n, true), H::newgame, true},
      {"Alt+S at the game over", State::over, key(Key::s, true), H::none, false},
      {"Space on the focused New game", State::over, key(Key::space), H::newgame, true},
  };
  for (const Row& row : rows) {
    Table t;
    enter(t, row.state);
    InputRouter router(t.game);
    if (row.state == State::playing) {
      ASSERT_EQ(router.focus(), Picenemy(0)) << row.what; // the first shown in tab order
    }
    const Routed routed = router.handle(row.event);
    EXPECT_STREQ(name(routed.handler), name(row.handler)) << row.what;
    EXPECT_EQ(routed.changed, row.changed) << row.what;
  }
}

TEST(Routing, TabWalksTheShownElementsInTabOrderBothWays) {
  Table t;
  t.loaded();
  InputRouter router(t.game);
  EXPECT_EQ(router.focus(), Cmdstart);
  EXPECT_FALSE(router.handle(key(Key::tab)).changed); // the only one shown
  EXPECT_EQ(router.focus(), Cmdstart);

  // Start hides its own button: the focus moves on along the order, round to Picenemy(0).
  router.handle(key(Key::s));
  EXPECT_EQ(router.focus(), Picenemy(0));

  t.place(1, 3000, 3000);
  t.place(2, 6000, 3000);
  const ElementId forward[] = {Picown, Picenemy(1), Picenemy(2), Picenemy(0), Picown};
  for (ElementId expected : forward) {
    EXPECT_TRUE(router.handle(key(Key::tab)).changed);
    EXPECT_EQ(router.focus(), expected);
  }
  const ElementId backward[] = {Picenemy(0), Picenemy(2), Picenemy(1), Picown};
  for (ElementId expected : backward) {
    router.handle(with(Key::tab, false, true, false, true)); // held Shift+Tab repeats
    EXPECT_EQ(router.focus(), expected);
  }
  t.r.Picenemy[1].visible = false;
  router.handle(key(Key::tab));
  EXPECT_EQ(router.focus(), Picenemy(2));
  router.handle(key(Key::tab, true)); // Alt+Tab belongs to the desktop
  EXPECT_EQ(router.focus(), Picenemy(2));
}

TEST(Routing, TheFocusLeavesWhatATickHides) {
  Table t;
  t.started();
  t.place(1, 3000, 3000);
  InputRouter router(t.game);
  router.handle(key(Key::tab));
  router.handle(key(Key::tab));
  ASSERT_EQ(router.focus(), Picenemy(1));
  EXPECT_FALSE(router.settle());

  t.r.Picenemy[1].visible = false; // shot down
  EXPECT_TRUE(router.settle());
  EXPECT_EQ(router.focus(), Picenemy(0));

  router.handle(key(Key::tab));
  ASSERT_EQ(router.focus(), Picown);
  t.game.peliloppu(); // the ship and every enemy hidden, New game shown
  EXPECT_TRUE(router.settle());
  EXPECT_EQ(router.focus(), Cmdnew);
  EXPECT_EQ(router.handle(key(Key::enter)).handler, H::newgame);
  EXPECT_EQ(router.focus(), Cmdstart);
}

TEST(Routing, WithNothingToFocusTheNextShownElementTakesIt) {
  Table t;
  t.r.Cmdstart.visible = false;
  InputRouter router(t.game);
  EXPECT_FALSE(router.focus());
  EXPECT_EQ(router.handle(key(Key::enter)).handler, H::none);
  t.r.Cmdnew.visible = true;
  EXPECT_TRUE(router.settle());
  EXPECT_EQ(router.focus(), Cmdnew);
}

} // namespace
} // namespace quarnix
