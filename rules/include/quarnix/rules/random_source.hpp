// The one uniform random sequence that the level set-up and the random ticker share.
#pragma once

#include <cstdint>

namespace quarnix {

class RandomSource {
public:
  virtual ~RandomSource() = default;
  // A value r with 0 <= r < 1.
  virtual double draw() = 0;
};

// The game's own generator: a fixed starting state, never reseeded, never 1.0.
class DefaultRandom final : public RandomSource {
public:
  // What a recording names, so that a build with another generator can tell.
  static constexpr const char* algorithm = "splitmix64";
  static constexpr std::uint64_t starting_state = 0x5155'4152'4e49'5821ull;

  double draw() override;

private:
  std::uint64_t state_ = starting_state;
};

} // namespace quarnix
