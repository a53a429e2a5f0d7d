// Number captions.
#include "quarnix/rules/number_text.hpp"

namespace quarnix {

std::string numbertext(std::int16_t n) {
  if (n >= 0) {
    return " " + std::to_string(n);
  }
  return std::to_string(n);
}

} // namespace quarnix
