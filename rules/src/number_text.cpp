// Number captions.
#include "quarnix/rules/number_text.hpp"

#include <array>
#include <charconv>

namespace quarnix {

std::string numbertext(std::int16_t n) {
  // The blank goes in first and the digits after it: prepending it to a finished string
  // (" " + std::to_string(n)) makes GCC 12 at -O3 warn of an overlapping copy inside std::string
  // (-Wrestrict, a false positive of that compiler).
  std::array<char, 8> text{' '}; // a blank or a sign, at most five digits
  char* const digits = n >= 0 ? text.data() + 1 : text.data();
  char* const end = std::to_chars(digits, text.data() + text.size(), n).ptr;
  return std::string(text.data(), end);
}

} // namespace quarnix
