// Reading a checked decimal word into float or double through the C library, for a standard
// library whose from_chars reads whole numbers only.
#pragma once

#include <string_view>

#include "quarnix/script/number_words.hpp"

namespace quarnix::script {

// DIGITS is a plain decimal without a leading plus sign: digits with an optional fraction and
// exponent. The value is rounded to nearest as from_chars rounds it, and the reading is
// out_of_range where from_chars says so: past the largest finite value, or so small that
// nothing but zero is left. The C library reads the point of the C locale, which the console
// never changes.
NumberWord<float> c_library_float(std::string_view digits);
NumberWord<double> c_library_double(std::string_view digits);

} // namespace quarnix::script
