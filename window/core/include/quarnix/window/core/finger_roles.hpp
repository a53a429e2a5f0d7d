// Touch in the mouse's place: each finger gets a role when it lands, and the fingers become the
// pointer moves and clicks that the router takes from a mouse, kept true to the fingers that
// the touch screen says are down.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quarnix/window/core/input_event.hpp"
#include "quarnix/window/core/steering.hpp"

namespace quarnix {

// pointer: landed on a shown button (Start, New game), and is the mouse over it: a press where
// it lands, a release where it lifts (elsewhere, the button's own rules cancel the click).
// steering: drags the pointer along the steering row like a touchpad, left and right by the
// finger's own movement, wherever the finger is; landing does not fire, a short still tap fires
// at its lift. firing: landed while another finger steered, and fired at once; it takes over
// the steering when the steering finger goes. idle: landed while a finger held a button, and
// does nothing.
enum class FingerRole : std::uint8_t { pointer, steering, firing, idle };

class FingerRoles {
public:
  // A steering finger's tap that fires: down at most this long, and never farther than
  // tap_travel_css CSS pixels from where it landed.
  static constexpr double tap_ms = 250;
  static constexpr double tap_travel_css = 10;

  explicit FingerRoles(SteeringSpan span = steering_span()) : span_(span) {}

  // The pointer input for a finger's landing (on what it finds there), move, lift and cancel.
  // A finger that lands while one of its id is held replaces it, whose end was lost; a move,
  // lift or cancel of a finger not down gives nothing.
  std::vector<InputEvent> down(const FingerEvent& finger, const Landing& landing);
  std::vector<InputEvent> move(const FingerEvent& finger);
  std::vector<InputEvent> up(const FingerEvent& finger);
  std::vector<InputEvent> cancel(std::int64_t finger);
  // Cancels every finger held that the list leaves out.
  std::vector<InputEvent> keep(const FingersDown& down);
  // Each finger takes its next place as where it is: after a refit the same spot of the glass
  // is another point of the picture, and only the finger's movement from there steers.
  void refit();

  // A finger's role while it is down.
  std::optional<FingerRole> role(std::int64_t finger) const;

private:
  struct Finger {
    std::int64_t id = 0;
    FingerRole role = FingerRole::idle;
    double landed_ms = 0;
    double landed_x = 0, landed_y = 0;
    double last_x = 0;
    double travel = 0;   // farthest from where it landed, in the picture's pixels
    bool taps = true;    // its quick still lift fires: no other finger fired or pressed meanwhile
    bool rebase = false; // its next place is where it is, after a refit
  };

  const Finger* find(std::int64_t id) const;
  Finger* find(std::int64_t id);
  Finger* first(FingerRole role);
  std::vector<InputEvent> fire() const;
  // Forgets the finger; where it steered, the first firing finger steers on from where the
  // ship is, by its own movement from where it is.
  void forget(std::int64_t id);

  SteeringSpan span_;
  std::vector<Finger> fingers_; // in the order they landed
  double pointer_x_ = 0;
  int shown_x_ = 0; // the steering pointer's last move, in whole pixels
};

} // namespace quarnix
