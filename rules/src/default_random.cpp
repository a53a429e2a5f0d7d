// The game's generator: splitmix64, taking the top 53 bits as a fraction so 1.0 never comes.
#include "quarnix/rules/random_source.hpp"

namespace quarnix {

double DefaultRandom::draw() {
  state_ += 0x9e37'79b9'7f4a'7c15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

} // namespace quarnix
