// Fingers as the pointer, the steering and the trigger.
#include "quarnix/window/platform/web/finger_roles.hpp"

#include <algorithm>
#include <cmath>

#include "quarnix/rules/constants.hpp"
#include "quarnix/window/core/element_at.hpp"

namespace quarnix::web {
namespace {

// The steering pointer stays where the ship can follow it: beyond the clamp's ends a finger
// would have to come back over its overshoot before the ship moved again.
constexpr double leftmost = frameleft / twips_per_pixel;
constexpr double rightmost = maxleft / twips_per_pixel;

int pixel(double v) { return static_cast<int>(std::floor(v)); }

bool is_button(ElementId id) { return id == element::Cmdstart || id == element::Cmdnew; }

} // namespace

FingerRoles::Finger* FingerRoles::find(int id) {
  const auto f = std::find_if(fingers_.begin(), fingers_.end(),
                              [id](const Finger& finger) { return finger.id == id; });
  return f != fingers_.end() ? &*f : nullptr;
}

FingerRoles::Finger* FingerRoles::first(FingerRole role) {
  const auto f = std::find_if(fingers_.begin(), fingers_.end(),
                              [role](const Finger& finger) { return finger.role == role; });
  return f != fingers_.end() ? &*f : nullptr;
}

void FingerRoles::forget(int id) {
  std::erase_if(fingers_, [id](const Finger& finger) { return finger.id == id; });
}

std::optional<FingerRole> FingerRoles::role(int id) const {
  for (const Finger& f : fingers_) {
    if (f.id == id) {
      return f.role;
    }
  }
  return std::nullopt;
}

// A click where the steering pointer is, without a move: the ship stays where it is.
std::vector<InputEvent> FingerRoles::fire() const {
  const int x = static_cast<int>(std::lround(pointer_x_));
  return {MousePressed{MouseButton::primary, x, steering_row},
          MouseReleased{MouseButton::primary, x, steering_row}};
}

std::vector<InputEvent> FingerRoles::down(const Record& record, const Touch& touch) {
  if (find(touch.id) != nullptr) {
    return {};
  }
  Finger f{touch.id, FingerRole::idle, touch.time_ms, touch.x, touch.y, touch.x};
  std::vector<InputEvent> out;
  const int x = pixel(touch.x), y = pixel(touch.y);
  if (first(FingerRole::pointer) != nullptr) {
    // One pointer at a time, and no steering under it: it would move the pointer off the button.
  } else if (is_button(element_at_pixel(record, x, y))) {
    f.role = FingerRole::pointer;
    out = {PointerMoved{x, y}, MousePressed{MouseButton::primary, x, y}};
  } else if (Finger* steering = first(FingerRole::steering)) {
    f.role = FingerRole::firing;
    steering->fired_for = true;
    out = fire();
  } else {
    f.role = FingerRole::steering;
    // From the ship's own place, wherever the finger is.
    pointer_x_ =
        std::clamp(static_cast<double>(record.Picown.left) / twips_per_pixel, leftmost, rightmost);
    shown_x_ = static_cast<int>(std::lround(pointer_x_));
  }
  fingers_.push_back(f);
  return out;
}

std::vector<InputEvent> FingerRoles::move(const Touch& touch) {
  Finger* f = find(touch.id);
  if (f == nullptr) {
    return {};
  }
  f->travel =
      std::max({f->travel, std::abs(touch.x - f->landed_x), std::abs(touch.y - f->landed_y)});
  switch (f->role) {
  case FingerRole::pointer:
    return {PointerMoved{pixel(touch.x), pixel(touch.y)}};
  case FingerRole::steering: {
    pointer_x_ = std::clamp(pointer_x_ + (touch.x - f->last_x), leftmost, rightmost);
    f->last_x = touch.x;
    const int x = static_cast<int>(std::lround(pointer_x_));
    if (x == shown_x_ || first(FingerRole::pointer) != nullptr) {
      return {};
    }
    shown_x_ = x;
    return {PointerMoved{x, steering_row}};
  }
  case FingerRole::firing:
  case FingerRole::idle:
    break;
  }
  return {};
}

std::vector<InputEvent> FingerRoles::up(const Touch& touch) {
  std::vector<InputEvent> out = move(touch);
  const Finger* f = find(touch.id);
  if (f == nullptr) {
    return out;
  }
  if (f->role == FingerRole::pointer) {
    out.push_back(MouseReleased{MouseButton::primary, pixel(touch.x), pixel(touch.y)});
  } else if (f->role == FingerRole::steering && !f->fired_for &&
             touch.time_ms - f->landed_ms <= tap_ms &&
             f->travel * css_per_pixel_ <= tap_travel_css) {
    const std::vector<InputEvent> shot = fire();
    out.insert(out.end(), shot.begin(), shot.end());
  }
  forget(touch.id);
  return out;
}

std::vector<InputEvent> FingerRoles::cancel(int id) {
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

} // namespace quarnix::web
