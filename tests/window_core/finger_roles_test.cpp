// Touch: each finger's role from where and when it lands, kept true to the fingers the screen
// says are down, and what the core's routing makes of the input it gives (a real InputRouter
// over a game of the tests' own); and the dispatcher taking fingers in their turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "quarnix/window/core/dispatcher.hpp"
#include "quarnix/window/core/element_at.hpp"
#include "quarnix/window/core/finger_roles.hpp"
#include "quarnix/window/core/handlers.hpp"
#include "quarnix/window/core/input_router.hpp"

namespace quarnix::testing {
namespace {

constexpr double start_x = 348, start_y = 300; // Start's middle
constexpr double new_x = 348, new_y = 340;     // New game's middle
constexpr double below = 700;                  // the free space below the picture on a phone
constexpr float home = 328;                    // the ship's left edge when a game starts
const SteeringSpan span = steering_span();

FingerEvent finger(FingerChange change, int id, double x, double y, double ms, double css = 1) {
  return {change, id, x, y, ms, css};
}

struct Fingers {
  Table t;
  InputRouter router{t.game};
  FingerRoles roles;
  std::vector<InputEvent> given; // everything handed to the core

  void take(const std::vector<InputEvent>& input) {
    for (const InputEvent& e : input) {
      given.push_back(e);
      router.handle(e);
    }
  }
  void down(int id, double x, double y, double ms = 0) {
    take(roles.down(finger(FingerChange::down, id, x, y, ms), landing_at(t.r, x, y)));
  }
  void move(int id, double x, double y) {
    take(roles.move(finger(FingerChange::moved, id, x, y, 0)));
  }
  void up(int id, double x, double y, double ms = 1000, double css = 1) {
    take(roles.up(finger(FingerChange::up, id, x, y, ms, css)));
  }
  void keep(std::vector<std::int64_t> ids) { take(roles.keep(FingersDown{std::move(ids)})); }
  float ship() const { return t.r.Picown.left / twips_per_pixel; }
  bool shot() const { return t.r.Tmr2.enabled; }
  template <class Kind> int count(std::size_t from = 0) const {
    int n = 0;
    for (std::size_t i = from; i < given.size(); ++i) {
      n += std::holds_alternative<Kind>(given[i]) ? 1 : 0;
    }
    return n;
  }
};

// A tap presses Start only where Start is, and the button's own rules hold: lifted elsewhere,
// taken back by the browser, or missing from the list of fingers down, it does not click.
TEST(FingerRoles, ATapPressesStartOnlyWhereStartIs) {
  enum class End { lifted, cancelled, lost, all_gone };
  const struct {
    const char* what;
    double x, y, lift_x, lift_y;
    End end;
    FingerRole role;
    bool starts;
  } rows[] = {
      {"tap on Start", start_x, start_y, start_x, start_y, End::lifted, FingerRole::pointer, true},
      {"tap on Start's edge", 297, 289, 297, 289, End::lifted, FingerRole::pointer, true},
      {"tap beside Start", 280, start_y, 280, start_y, End::lifted, FingerRole::steering, false},
      {"tap below the picture", start_x, below, start_x, below, End::lifted, FingerRole::steering,
       false},
      {"on Start, lifted off it", start_x, start_y, start_x, 400, End::lifted, FingerRole::pointer,
       false},
      {"on Start, cancelled", start_x, start_y, start_x, start_y, End::cancelled,
       FingerRole::pointer, false},
      {"on Start, its end lost", start_x, start_y, start_x, start_y, End::lost, FingerRole::pointer,
       false},
      {"on Start, the page hidden", start_x, start_y, start_x, start_y, End::all_gone,
       FingerRole::pointer, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Fingers f;
    f.t.loaded();
    f.t.draws({0.5, 0.5, 0.5});
    f.down(1, row.x, row.y, 0);
    EXPECT_EQ(f.roles.role(1), row.role);
    switch (row.end) {
    case End::lifted:
      f.move(1, row.lift_x, row.lift_y);
      f.up(1, row.lift_x, row.lift_y, 100);
      break;
    case End::cancelled:
      f.take(f.roles.cancel(1));
      break;
    case End::lost:
      f.keep({2}); // a new finger's event lists only itself
      break;
    case End::all_gone:
      f.keep({});
      break;
    }
    EXPECT_EQ(f.t.r.Picown.visible, row.starts);
    EXPECT_FALSE(f.router.armed()) << "the button is let go";
    EXPECT_FALSE(f.roles.role(1));
    if (!row.starts) {
      // Nothing is left behind: the next tap on Start presses it.
      f.down(3, start_x, start_y, 200);
      f.up(3, start_x, start_y, 250);
      EXPECT_TRUE(f.t.r.Picown.visible) << "a later tap on Start";
    }
  }
}

// Steering is relative, from the ship's place, wherever the finger lands: the same distance in
// the picture's pixels, both ways, on the steering row; landing moves and fires nothing, and at
// the clamp the ship answers the first move back.
TEST(FingerRoles, AFingerSteersTheShipByItsOwnMovement) {
  for (const double y : {below, 530.0, 100.0, -50.0}) {
    SCOPED_TRACE("landed at row " + std::to_string(y));
    Fingers f;
    f.t.started();
    f.down(1, 30, y);
    EXPECT_EQ(f.roles.role(1), FingerRole::steering);
    EXPECT_TRUE(f.given.empty());
    f.move(1, 80, y + 7);
    EXPECT_EQ(f.ship(), home + 50);
    f.move(1, 0, y);
    EXPECT_EQ(f.ship(), home - 30);
    for (const InputEvent& e : f.given) {
      ASSERT_TRUE(std::holds_alternative<PointerMoved>(e));
      EXPECT_EQ(std::get<PointerMoved>(e).y, span.row);
    }
    f.move(1, 1000, y);
    EXPECT_EQ(f.ship(), 648);
    f.move(1, 990, y);
    EXPECT_EQ(f.ship(), 638);
    f.up(1, 990, y);
    EXPECT_FALSE(f.shot());
  }
  // A new finger starts from where the ship is now, not from where the last one left off.
  Fingers f;
  f.t.started();
  f.t.r.Picown.left = 200 * twips_per_pixel;
  f.down(1, 500, below);
  f.move(1, 510, below);
  EXPECT_EQ(f.ship(), 210);
}

// The steering row is the window's across the whole width, on the Start screen, in play and at
// the game over, so that every move there reaches the ship; the span's ends are where
// pointermove's clamp holds the ship.
TEST(FingerRoles, TheSteeringSpanIsWherePointerMovesReachTheShip) {
  Table t;
  for (const char* state : {"start screen", "in play", "game over"}) {
    SCOPED_TRACE(state);
    if (state[0] == 's') {
      t.loaded();
    } else if (state[0] == 'i') {
      t.started();
    } else {
      t.ended();
    }
    for (int x = 0; x < 697; ++x) {
      ASSERT_EQ(element_at_pixel(t.r, x, span.row), element::Frmquarnix) << x;
    }
  }
  t.started();
  for (const int x : {span.leftmost, span.rightmost}) {
    pointermove(t.game, static_cast<float>(x * twips_per_pixel));
    EXPECT_EQ(t.r.Picown.left, static_cast<float>(x * twips_per_pixel)) << "reached";
  }
  pointermove(t.game, static_cast<float>((span.leftmost - 1) * twips_per_pixel));
  EXPECT_EQ(t.r.Picown.left, static_cast<float>(span.leftmost * twips_per_pixel)) << "clamped";
  pointermove(t.game, static_cast<float>((span.rightmost + 1) * twips_per_pixel));
  EXPECT_EQ(t.r.Picown.left, static_cast<float>(span.rightmost * twips_per_pixel)) << "clamped";
}

// A second finger fires at once, where the pointer is, without a move: the ship stays put; a
// third fires again; lifting them all at once (as DevTools' touchEnd does) fires nothing more.
TEST(FingerRoles, ASecondFingerFiresWithoutMovingTheShip) {
  Fingers f;
  f.t.started();
  f.down(1, 100, below, 0);
  f.move(1, 140, below);
  const float ship = f.ship();
  const int moves = f.count<PointerMoved>();
  f.down(2, 600, 200, 50);
  EXPECT_EQ(f.roles.role(2), FingerRole::firing);
  EXPECT_TRUE(f.shot());
  EXPECT_EQ(f.ship(), ship);
  EXPECT_EQ(f.count<PointerMoved>(), moves);
  const auto& press = std::get<MousePressed>(f.given[f.given.size() - 2]);
  EXPECT_EQ(press.x, static_cast<int>(ship));
  EXPECT_EQ(press.y, span.row);
  f.move(2, 650, 200);
  EXPECT_EQ(f.ship(), ship) << "a firing finger does not steer";
  const std::size_t before = f.given.size();
  f.take(f.roles.keep({}));
  EXPECT_EQ(f.given.size(), before) << "a steering finger that had a shot fired does not tap";
  // The next finger steers again.
  f.down(3, 300, below, 100);
  EXPECT_EQ(f.roles.role(3), FingerRole::steering);
}

// A lone steering finger's short, still tap fires at its lift; a long one or one that moved
// (judged in CSS pixels, here a phone's half a CSS pixel a picture pixel) does not.
TEST(FingerRoles, AShortStillTapOfTheSteeringFingerFires) {
  const struct {
    const char* what;
    double held_ms, travel_css;
    bool fires;
  } rows[] = {
      {"quick tap", 80, 0, true},
      {"tap that wobbles", 250, 9, true},
      {"held", 251, 0, false},
      {"quick drag", 80, 11, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Fingers f;
    f.t.started();
    const double dx = row.travel_css / 0.5;
    f.down(1, 300, below, 1000);
    f.move(1, 300 + dx, below);
    f.move(1, 300, below);
    EXPECT_FALSE(f.shot());
    f.up(1, 300, below, 1000 + row.held_ms, 0.5);
    EXPECT_EQ(f.shot(), row.fires);
  }
}

// While a finger holds a button, other fingers do nothing, and the held button clicks.
TEST(FingerRoles, WhileAButtonIsHeldOtherFingersAreIdle) {
  Fingers f;
  f.t.ended();
  f.down(1, new_x, new_y);
  ASSERT_EQ(f.roles.role(1), FingerRole::pointer);
  const std::size_t given = f.given.size();
  f.down(2, 100, below);
  f.move(2, 300, below);
  EXPECT_EQ(f.roles.role(2), FingerRole::idle);
  EXPECT_EQ(f.given.size(), given);
  f.up(1, new_x, new_y);
  EXPECT_TRUE(f.t.r.Cmdstart.visible) << "New game brought back the Start screen";
}

// Two thumbs landing almost together, the other one first: its quick lift while the button is
// held fires nothing, so the button still clicks.
TEST(FingerRoles, AButtonPressedAfterASteeringFingerStillClicks) {
  Fingers f;
  f.t.ended();
  f.down(2, 100, below, 0);
  ASSERT_EQ(f.roles.role(2), FingerRole::steering);
  f.down(1, new_x, new_y, 20);
  ASSERT_EQ(f.roles.role(1), FingerRole::pointer);
  const std::size_t given = f.given.size();
  f.up(2, 100, below, 100);
  EXPECT_EQ(f.given.size(), given) << "the steering finger's tap fired";
  f.up(1, new_x, new_y, 200);
  EXPECT_TRUE(f.t.r.Cmdstart.visible) << "New game brought back the Start screen";
}

// Players swap thumbs: however the steering finger goes while a finger that fired stays down,
// that one steers on from where the ship is, by its own movement only, with no jump and no
// shot at the change; its lift is no tap.
TEST(FingerRoles, TheFingerLeftDownSteersOnWhenTheSteeringOneGoes) {
  enum class Goes { lifted, cancelled, lost };
  const struct {
    const char* what;
    Goes goes;
  } rows[] = {
      {"lifted", Goes::lifted}, {"cancelled", Goes::cancelled}, {"its end lost", Goes::lost}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Fingers f;
    f.t.started();
    f.down(1, 100, below, 0);
    f.move(1, 130, below);
    f.down(2, 500, 650, 100); // the other thumb, far off: it fires once
    f.move(2, 505, 650);
    const float ship = f.ship();
    const std::size_t mark = f.given.size();
    switch (row.goes) {
    case Goes::lifted:
      f.up(1, 130, below, 150);
      break;
    case Goes::cancelled:
      f.take(f.roles.cancel(1));
      break;
    case Goes::lost:
      f.move(2, 505, 650); // its event lists it alone
      f.keep({2});
      break;
    }
    EXPECT_EQ(f.roles.role(2), FingerRole::steering);
    EXPECT_EQ(f.ship(), ship) << "no jump";
    EXPECT_EQ(f.count<PointerMoved>(mark), 0);
    EXPECT_EQ(f.count<MousePressed>(mark), 0) << "no shot";
    f.move(2, 525, 655);
    EXPECT_EQ(f.ship(), ship + 20);
    f.move(2, 515, 640);
    EXPECT_EQ(f.ship(), ship + 10);
    const int presses = f.count<MousePressed>();
    f.up(2, 515, 640, 200);
    EXPECT_EQ(f.count<MousePressed>(), presses) << "the finger that took over does not tap";
  }
}

// A finger missing from the screen's list is gone, and the fingers after it get their roles as
// if it had lifted: a new finger steers, where one that still held the steering would have
// made it fire; an id the browser gives again is a new finger.
TEST(FingerRoles, AFingerMissingFromTheListIsGone) {
  Fingers f;
  f.t.started();
  f.down(1, 100, below, 0);
  f.move(1, 150, below);
  f.keep({7}); // finger 7's touchstart: finger 1's end never came
  EXPECT_FALSE(f.roles.role(1));
  f.down(7, 300, below, 500);
  EXPECT_EQ(f.roles.role(7), FingerRole::steering);
  EXPECT_FALSE(f.shot());
  f.move(7, 310, below);
  EXPECT_EQ(f.ship(), home + 60);
  // The same id landing while held: its end was lost, and it lands afresh, from the ship.
  f.down(7, 20, below, 900);
  EXPECT_EQ(f.roles.role(7), FingerRole::steering);
  EXPECT_FALSE(f.shot());
  f.move(7, 25, below);
  EXPECT_EQ(f.ship(), home + 65);
}

// After a refit the same spot of the glass is another point of the picture: the ship moves only
// by each finger's movement after it, and a button held across it still clicks.
TEST(FingerRoles, ARefitRebasesEveryFingerDown) {
  Fingers f;
  f.t.started();
  f.down(1, 100, below);
  f.move(1, 120, below);
  ASSERT_EQ(f.ship(), home + 20);
  f.roles.refit();
  f.move(1, 233, below); // the same spot, 113 pixels along under the new fit
  EXPECT_EQ(f.ship(), home + 20) << "no jump";
  f.move(1, 234, below); // a one-pixel creep
  EXPECT_EQ(f.ship(), home + 21);
  f.move(1, 214, below);
  EXPECT_EQ(f.ship(), home + 1);

  Fingers held;
  held.t.loaded();
  held.t.draws({0.5, 0.5, 0.5});
  held.down(1, start_x, start_y);
  held.roles.refit();
  held.move(1, start_x - 10, start_y + 3);
  held.up(1, start_x - 10, start_y + 3, 300);
  EXPECT_TRUE(held.t.r.Picown.visible);
}

// Through the dispatcher: a finger's input is taken in its turn among the pass's events, its
// landing judged on the record as the events before it left it, and each handler it runs is
// followed by the hook.
TEST(FingerRoles, TheDispatcherTakesFingersInTheirTurn) {
  Table t;
  t.loaded();
  t.draws({0.5, 0.5, 0.5});
  FakeClock clock;
  Dispatcher core(t.game, clock);
  int handlers = 0;
  core.after_each_handler = [&] { ++handlers; };
  // S starts the game before the finger lands where Start was: it steers, and its tap fires.
  const InputEvent events[] = {key(Key::s), finger(FingerChange::down, 4, start_x, start_y, 1000),
                               finger(FingerChange::moved, 4, start_x + 3, start_y, 1050),
                               finger(FingerChange::up, 4, start_x + 3, start_y, 1100)};
  core.pass(events);
  EXPECT_TRUE(t.r.Picown.visible);
  EXPECT_EQ(t.r.Picown.left / twips_per_pixel, home + 3);
  EXPECT_TRUE(t.r.Tmr2.enabled) << "the tap fired";
  EXPECT_EQ(handlers, 3) << "startgame, pointermove, clickfire";
  EXPECT_FALSE(core.fingers().role(4));
}

} // namespace
} // namespace quarnix::testing
