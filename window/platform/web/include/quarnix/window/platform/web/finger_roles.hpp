// Touch in the page: each finger gets its role when it lands, and the fingers become the core's
// pointer moves and clicks, as a mouse's would be.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/core/input_event.hpp"

namespace quarnix::web {

// pointer: landed on a shown button (Start, New game), and is the mouse over it: a press where
// it lands, a release where it lifts (elsewhere, the button's own rules cancel the click).
// steering: drags the pointer along the bare row below the ship like a touchpad, left and right
// by the finger's own movement, wherever the finger is; landing does not fire, a short still
// tap fires at its lift. firing: landed while another finger steered, and fired at once.
// idle: landed while a finger held a button, and does nothing.
enum class FingerRole : std::uint8_t { pointer, steering, firing, idle };

// One finger's place in the picture's designed pixels (picture_fit.hpp's picture_point: beside
// the picture it lies outside 697 × 608) and when, in milliseconds of any one clock.
struct Touch {
  int id = 0;
  double x = 0;
  double y = 0;
  double time_ms = 0;
};

class FingerRoles {
public:
  // The steering pointer's row: the bare window between the playfield's frame and the credits,
  // where every pointer move reaches the ship (the ship's own rows hold the ship and enemies,
  // over which a move does nothing).
  static constexpr int steering_row = 572;
  // A steering finger's tap that fires: down at most this long, and never farther than
  // tap_travel_css CSS pixels from where it landed.
  static constexpr double tap_ms = 250;
  static constexpr double tap_travel_css = 10;

  // CSS pixels across one designed pixel as the page shows the picture now, for a tap's travel.
  void css_per_pixel(double css) { css_per_pixel_ = css > 0 ? css : 1.0; }

  // The core's input for a finger's landing, move, lift and cancel (the browser took it back:
  // a held button is let go without its click). A finger not down is ignored.
  std::vector<InputEvent> down(const Record& record, const Touch& touch);
  std::vector<InputEvent> move(const Touch& touch);
  std::vector<InputEvent> up(const Touch& touch);
  std::vector<InputEvent> cancel(int id);

  // A finger's role while it is down.
  std::optional<FingerRole> role(int id) const;

private:
  struct Finger {
    int id = 0;
    FingerRole role = FingerRole::idle;
    double landed_ms = 0;
    double landed_x = 0, landed_y = 0;
    double last_x = 0;
    double travel = 0;      // farthest from where it landed, in designed pixels
    bool fired_for = false; // another finger fired while this one steered
  };

  Finger* find(int id);
  Finger* first(FingerRole role);
  std::vector<InputEvent> fire() const;
  void forget(int id);

  std::vector<Finger> fingers_;
  double pointer_x_ = 0;
  int shown_x_ = 0; // the steering pointer's last move, in whole pixels
  double css_per_pixel_ = 1;
};

} // namespace quarnix::web
