// The 64-bit FNV-1a hash over text, as a recording's end line and version line write it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarnix::script {

class Checksum {
public:
  void add(std::string_view text) {
    for (const char c : text) {
      value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100'0000'01b3ull;
    }
  }
  std::uint64_t value() const { return value_; }
  // Sixteen lower-case hexadecimal digits.
  std::string hex() const;

private:
  std::uint64_t value_ = 0xcbf2'9ce4'8422'2325ull;
};

// Sixteen lower-case hexadecimal digits.
std::string hex16(std::uint64_t value);

} // namespace quarnix::script
