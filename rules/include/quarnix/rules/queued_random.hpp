// A random source that first hands out queued values, then the game's own sequence.
#pragma once

#include <cstdint>
#include <deque>

#include "quarnix/rules/random_source.hpp"

namespace quarnix {

class QueuedRandom final : public RandomSource {
public:
  // Each value must lie in [0, 1); the caller checks.
  void push(double value) { queue_.push_back(value); }
  double draw() override;
  // Every value handed out so far, queued or generated.
  std::int64_t draws() const { return draws_; }
  std::size_t queued() const { return queue_.size(); }

private:
  std::deque<double> queue_;
  DefaultRandom fallback_;
  std::int64_t draws_ = 0;
};

} // namespace quarnix
