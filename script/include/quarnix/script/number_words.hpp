// Reading the console's number words: plain decimals only, no hex, no inf, no nan.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarnix::script {

enum class Reading { ok, malformed, out_of_range };

template <typename T> struct NumberWord {
  Reading reading = Reading::malformed;
  T value{};
};

// An optional sign and decimal digits. Beyond the 64-bit range the reading is out_of_range, so
// that a long but well-formed number is reported as too large rather than as malformed.
NumberWord<std::int64_t> read_whole(std::string_view word);

// An optional sign, digits with an optional fraction, an optional exponent ("12", "-0.5",
// ".5", "3e2"). out_of_range when the value, after rounding, cannot be held in the type: past its
// largest finite value, or so small that nothing but zero would be left.
NumberWord<float> read_float(std::string_view word);
NumberWord<double> read_double(std::string_view word);

} // namespace quarnix::script
