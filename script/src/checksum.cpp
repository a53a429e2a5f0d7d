// The hash as text.
#include "quarnix/script/checksum.hpp"

namespace quarnix::script {

// Writes a 64-bit value as exactly sixteen lowercase hexadecimal digits, filled from the last
// back, so leading zeros stay: 255 gives 00000000000000ff.
std::string hex16(std::uint64_t value) {
  constexpr char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = digits[value & 0xfu];
    value >>= 4;
  }
  return text;
}

std::string Checksum::hex() const { return hex16(value_); }

} // namespace quarnix::script
