// Fingers as the pointer, the steering and the trigger.
#include "quarnix/window/core/finger_roles.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quarnix {
namespace {

int pixel(double v) { return static_cast<int>(std::floor(v)); }

} // namespace

const FingerRoles::Finger* FingerRoles::find(std::int64_t id) const {
  const auto f = std::find_if(fingers_.begin(), fingers_.end(),
                              [id](const Finger& finger) { return finger.id == id; });
  return f != fingers_.end() ? &*f : nullptr;
}

FingerRoles::Finger* FingerRoles::find(std::int64_t id) {
  return const_cast<Finger*>(std::as_const(*this).find(id));
}

FingerRoles::Finger* FingerRoles::first(FingerRole role) {
  const auto f = std::find_if(fingers_.begin(), fingers_.end(),
                              [role](const Finger& finger) { return finger.role == role; });
  return f != fingers_.end() ? &*f : nullptr;
}

std::optional<FingerRole> FingerRoles::role(std::int64_t id) const {
  const Finger* f = find(id);
  return f != nullptr ? std::optional(f->role) : std::nullopt;
}

void FingerRoles::forget(std::int64_t id) {
  const Finger* f = find(id);
  if (f == nullptr) {
    return;
  }
  const bool steered = f->role == FingerRole::steering;
  fingers_.erase(fingers_.begin() + (f - fingers_.data()));
  // Players swap thumbs: the one left down steers on, and its landing fired already.
  if (Finger* next = steered ? first(FingerRole::firing) : nullptr) {
    next->role = FingerRole::steering;
    next->taps = false;
  }
}

// A click where the steering pointer is, without a move: the ship stays where it is.
std::vector<InputEvent> FingerRoles::fire() const {
  const int x = static_cast<int>(std::lround(pointer_x_));
  return {MousePressed{MouseButton::primary, x, span_.row},
          MouseReleased{MouseButton::primary, x, span_.row}};
}

std::vector<InputEvent> FingerRoles::down(const FingerEvent& finger, const Landing& landing) {
  std::vector<InputEvent> out = cancel(finger.finger);
  Finger f{finger.finger, FingerRole::idle, finger.time_ms, finger.x, finger.y, finger.x};
  if (first(FingerRole::pointer) != nullptr) {
    // One pointer at a time, and no steering under it: it would move the pointer off the button.
  } else if (landing.on_button) {
    f.role = FingerRole::pointer;
    // A steering finger's tap would release the button elsewhere, and so take its click back.
    for (Finger& other : fingers_) {
      other.taps = false;
    }
    const int x = pixel(finger.x), y = pixel(finger.y);
    out.insert(out.end(), {PointerMoved{x, y}, MousePressed{MouseButton::primary, x, y}});
  } else if (Finger* steering = first(FingerRole::steering)) {
    f.role = FingerRole::firing;
    f.taps = false;
    steering->taps = false;
    const std::vector<InputEvent> shot = fire();
    out.insert(out.end(), shot.begin(), shot.end());
  } else {
    f.role = FingerRole::steering;
    // From the ship's own place, wherever the finger is.
    pointer_x_ = std::clamp(landing.ship, static_cast<double>(span_.leftmost),
                            static_cast<double>(span_.rightmost));
    shown_x_ = static_cast<int>(std::lround(pointer_x_));
  }
  fingers_.push_back(f);
  return out;
}

std::vector<InputEvent> FingerRoles::move(const FingerEvent& finger) {
  Finger* f = find(finger.finger);
  if (f == nullptr) {
    return {};
  }
  double dx = finger.x - f->last_x;
  f->last_x = finger.x;
  if (f->rebase) {
    f->rebase = false;
    f->landed_x = finger.x;
    f->landed_y = finger.y;
    dx = 0;
  }
  f->travel =
      std::max({f->travel, std::abs(finger.x - f->landed_x), std::abs(finger.y - f->landed_y)});
  switch (f->role) {
  case FingerRole::pointer:
    return {PointerMoved{pixel(finger.x), pixel(finger.y)}};
  case FingerRole::steering: {
    // The steering pointer stays where the ship can follow it: beyond the clamp's ends a
    // finger would have to come back over its overshoot before the ship moved again.
    pointer_x_ = std::clamp(pointer_x_ + dx, static_cast<double>(span_.leftmost),
                            static_cast<double>(span_.rightmost));
    const int x = static_cast<int>(std::lround(pointer_x_));
    if (x == shown_x_ || first(FingerRole::pointer) != nullptr) {
      return {};
    }
    shown_x_ = x;
    return {PointerMoved{x, span_.row}};
  }
  case FingerRole::firing:
  case FingerRole::idle:
    break;
  }
  return {};
}

std::vector<InputEvent> FingerRoles::up(const FingerEvent& finger) {
  std::vector<InputEvent> out = move(finger);
  const Finger* f = find(finger.finger);
  if (f == nullptr) {
    return out;
  }
  if (f->role == FingerRole::pointer) {
    out.push_back(MouseReleased{MouseButton::primary, pixel(finger.x), pixel(finger.y)});
  } else if (f->role == FingerRole::steering && f->taps &&
             finger.time_ms - f->landed_ms <= tap_ms &&
             f->travel * finger.css_per_pixel <= tap_travel_css) {
    const std::vector<InputEvent> shot = fire();
    out.insert(out.end(), shot.begin(), shot.end());
  }
  forget(finger.finger);
  return out;
}

std::vector<InputEvent> FingerRoles::cancel(std::int64_t id) {
  const Finger* f = find(id);
  if (f == nullptr) {
    return {};
  }
  std::vector<InputEvent> out;
  if (f->role == FingerRole::pointer) {
    // Released off every element: the armed button lets go without clicking.
    out.push_back(MouseReleased{MouseButton::primary, -1, -1});
  }
  forget(id);
  return out;
}

std::vector<InputEvent> FingerRoles::keep(const FingersDown& down) {
  std::vector<std::int64_t> gone;
  for (const Finger& f : fingers_) {
    if (std::find(down.fingers.begin(), down.fingers.end(), f.id) == down.fingers.end()) {
      gone.push_back(f.id);
    }
  }
  std::vector<InputEvent> out;
  for (const std::int64_t id : gone) {
    const std::vector<InputEvent> let_go = cancel(id);
    out.insert(out.end(), let_go.begin(), let_go.end());
  }
  return out;
}

void FingerRoles::refit() {
  for (Finger& f : fingers_) {
    f.rebase = true;
  }
}

} // namespace quarnix
