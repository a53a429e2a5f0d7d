// strtof and strtod behind the same contract as from_chars for the console's decimals.
#include "quarnix/script/c_library_decimal.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

namespace quarnix::script {
namespace {

// Whether the digits before the exponent hold anything but zeros: then a zero result is an
// underflow, not the value.
bool nonzero_mantissa(std::string_view digits) {
  for (const char c : digits) {
    if (c == 'e' || c == 'E') {
      break;
    }
    if (c >= '1' && c <= '9') {
      return true;
    }
  }
  return false;
}

template <typename T, typename Convert>
NumberWord<T> read_with(std::string_view digits, Convert convert) {
  const std::string text(digits);
  char* end = nullptr;
  const T value = convert(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) {
    return {};
  }
  // errno is not consulted: C libraries differ in whether a subnormal result sets ERANGE, and
  // from_chars takes one as a value.
  if (std::isinf(value) || (value == 0 && nonzero_mantissa(digits))) {
    return {Reading::out_of_range, T{}};
  }
  return {Reading::ok, value};
}

} // namespace

NumberWord<float> c_library_float(std::string_view digits) {
  return read_with<float>(digits,
                          [](const char* text, char** end) { return std::strtof(text, end); });
}

NumberWord<double> c_library_double(std::string_view digits) {
  return read_with<double>(digits,
                           [](const char* text, char** end) { return std::strtod(text, end); });
}

} // namespace quarnix::script
