// The page's touches: each finger's role from where and when it lands, and what the core's
// routing makes of the input it gives (a real InputRouter over a game of the tests' own).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_table.hpp"
#include "quarnix/window/core/element_at.hpp"
#include "quarnix/window/core/input_router.hpp"
#include "quarnix/window/platform/web/finger_roles.hpp"

namespace quarnix::testing {
namespace {

using web::FingerRole;
using web::FingerRoles;
using web::Touch;

constexpr double start_x = 348, start_y = 300; // Start's middle
constexpr double new_x = 348, new_y = 340;     // New game's middle
constexpr double below = 700;                  // the free space below the picture on a phone
constexpr float home = shiphomeleft / twips_per_pixel;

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
  void down(int id, double x, double y, double ms = 0) { take(roles.down(t.r, {id, x, y, ms})); }
  void move(int id, double x, double y) { take(roles.move({id, x, y, 0})); }
  void up(int id, double x, double y, double ms = 1000) { take(roles.up({id, x, y, ms})); }
  float ship() const { return t.r.Picown.left / twips_per_pixel; }
  bool shot() const { return t.r.Tmr2.enabled; }
  int moves() const {
    int n = 0;
    for (const InputEvent& e : given) {
      n += std::holds_alternative<PointerMoved>(e) ? 1 : 0;
    }
    return n;
  }
};

// A tap presses Start only where Start is, and the button's own rules hold: lifted elsewhere,
// or taken back by the browser, it does not click.
TEST(FingerRoles, ATapPressesStartOnlyWhereStartIs) {
  const struct {
    const char* what;
    double x, y, lift_x, lift_y;
    bool cancelled;
    bool starts;
  } rows[] = {
      {"tap on Start", start_x, start_y, start_x, start_y, false, true},
      {"tap on Start's edge", 297, 289, 297, 289, false, true},
      {"tap beside Start", 280, start_y, 280, start_y, false, false},
      {"tap below the picture", start_x, below, start_x, below, false, false},
      {"on Start, lifted off it", start_x, start_y, start_x, 400, false, false},
      {"on Start, cancelled", start_x, start_y, start_x, start_y, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Fingers f;
    f.t.loaded();
    f.t.draws({0.5, 0.5, 0.5});
    f.down(1, row.x, row.y, 0);
    EXPECT_EQ(f.roles.role(1), row.starts || row.cancelled || row.lift_y != row.y
                                   ? FingerRole::pointer
                                   : FingerRole::steering);
    if (row.cancelled) {
      f.take(f.roles.cancel(1));
    } else {
      f.move(1, row.lift_x, row.lift_y);
      f.up(1, row.lift_x, row.lift_y, 100);
    }
    EXPECT_EQ(f.t.r.Picown.visible, row.starts);
    EXPECT_FALSE(f.router.armed()) << "the button is let go";
    EXPECT_FALSE(f.roles.role(1));
  }
}

// Steering is relative, from the ship's place, wherever the finger lands: the same distance in
// the picture's pixels, both ways, on the bare row; landing moves and fires nothing, and at the
// clamp the ship answers the first move back.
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
      EXPECT_EQ(std::get<PointerMoved>(e).y, FingerRoles::steering_row);
    }
    f.move(1, 1000, y);
    EXPECT_EQ(f.ship(), maxleft / twips_per_pixel);
    f.move(1, 990, y);
    EXPECT_EQ(f.ship(), maxleft / twips_per_pixel - 10);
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

// The row the steering pointer keeps is the window's in play, across the whole width, so that
// every move reaches the ship.
TEST(FingerRoles, TheSteeringRowIsTheBareWindowInPlay) {
  Table t;
  t.started();
  for (int x = 0; x < 697; ++x) {
    ASSERT_EQ(element_at_pixel(t.r, x, FingerRoles::steering_row), element::Frmquarnix) << x;
  }
}

// A second finger fires at once, where the pointer is, without a move: the ship stays put; a
// third fires again; lifting them all at once (as DevTools' touchEnd does) fires nothing more.
TEST(FingerRoles, ASecondFingerFiresWithoutMovingTheShip) {
  Fingers f;
  f.t.started();
  f.down(1, 100, below, 0);
  f.move(1, 140, below);
  const float ship = f.ship();
  const int moves = f.moves();
  f.down(2, 600, 200, 50);
  EXPECT_EQ(f.roles.role(2), FingerRole::firing);
  EXPECT_TRUE(f.shot());
  EXPECT_EQ(f.ship(), ship);
  EXPECT_EQ(f.moves(), moves);
  const auto& press = std::get<MousePressed>(f.given[f.given.size() - 2]);
  EXPECT_EQ(press.x, static_cast<int>(ship));
  EXPECT_EQ(press.y, FingerRoles::steering_row);
  f.move(2, 650, 200);
  EXPECT_EQ(f.ship(), ship) << "a firing finger does not steer";
  const std::size_t before = f.given.size();
  f.up(1, 140, below, 60);
  f.up(2, 650, 200, 60);
  EXPECT_EQ(f.given.size(), before) << "a steering finger that had a shot fired does not tap";
  // The next finger steers again.
  f.down(3, 300, below, 100);
  EXPECT_EQ(f.roles.role(3), FingerRole::steering);
}

// A lone steering finger's short, still tap fires at its lift; a long one or one that moved
// does not.
TEST(FingerRoles, AShortStillTapOfTheSteeringFingerFires) {
  const struct {
    const char* what;
    double held_ms, travel_css;
    bool fires;
  } rows[] = {
      {"quick tap", 80, 0, true},
      {"tap that wobbles", FingerRoles::tap_ms, FingerRoles::tap_travel_css - 1, true},
      {"held", FingerRoles::tap_ms + 1, 0, false},
      {"quick drag", 80, FingerRoles::tap_travel_css + 1, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Fingers f;
    f.t.started();
    f.roles.css_per_pixel(0.5); // a phone's
    const double dx = row.travel_css / 0.5;
    f.down(1, 300, below, 1000);
    f.move(1, 300 + dx, below);
    f.move(1, 300, below);
    EXPECT_FALSE(f.shot());
    f.up(1, 300, below, 1000 + row.held_ms);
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

} // namespace
} // namespace quarnix::testing
