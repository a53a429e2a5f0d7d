// Random platform input and window changes of every kind a desktop can send, in any order.
#pragma once

#include <SDL_rect.h>

#include <chrono>
#include <cstdint>
#include <random>

#include "window_rig.hpp"

namespace quarnix::stress {

struct StormCounts {
  std::int64_t events = 0;         // SDL events queued for the window
  std::int64_t window_changes = 0; // resizes, minimising and restoring done through SDL
  std::int64_t busy = 0;           // steps after which the clock jumped by a second or more
};

class EventStorm {
public:
  explicit EventStorm(std::uint64_t seed) : random_(seed) {}

  // Queues 0 to 4 events or window changes, moves the fake clock on by a random amount (to the
  // next tick at least when nothing was queued, so that the step never sleeps) and steps.
  // Returns false once the window has closed.
  bool step(WindowRig& rig);

  const StormCounts& counts() const { return counts_; }

private:
  void one(WindowRig& rig);
  void pointer(WindowRig& rig);
  // On the window or around it, and now and then on a button: the buttons are small.
  SDL_Point press_place();
  void mouse_button(WindowRig& rig);
  void finger(WindowRig& rig);
  void key(WindowRig& rig);
  void window_event(WindowRig& rig);
  void window_change(WindowRig& rig);
  void ignored(WindowRig& rig);
  void advance(WindowRig& rig, bool queued);

  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::mt19937_64 random_;
  StormCounts counts_;
};

} // namespace quarnix::stress
