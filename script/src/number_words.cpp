// Number words: the syntax is checked here, the conversion is left to from_chars (or, for
// fractions where the standard library's from_chars reads whole numbers only, to the C library).
#include "quarnix/script/number_words.hpp"

#include <charconv>
#include <limits>
#include <system_error>
#include <type_traits>

#include "quarnix/script/c_library_decimal.hpp"

namespace quarnix::script {
namespace {

bool isdigit(char c) { return c >= '0' && c <= '9'; }

// from_chars also takes "inf", "nan" and hex digits after a prefix; the console takes only the
// plain decimal form, so the word is checked first.
bool is_decimal(std::string_view word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
    ++i;
  }
  std::size_t digits = 0;
  while (i < word.size() && isdigit(word[i])) {
    ++i;
    ++digits;
  }
  if (i < word.size() && word[i] == '.') {
    ++i;
    while (i < word.size() && isdigit(word[i])) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
      ++i;
    }
    std::size_t exponent = 0;
    while (i < word.size() && isdigit(word[i])) {
      ++i;
      ++exponent;
    }
    if (exponent == 0) {
      return false;
    }
  }
  return i == word.size();
}

template <typename T> NumberWord<T> read_decimal(std::string_view word) {
  if (!is_decimal(word)) {
    return {};
  }
  // from_chars takes no leading plus sign.
  const std::string_view digits = word.front() == '+' ? word.substr(1) : word;
#ifdef QUARNIX_FLOAT_FROM_CHARS
  T value{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    return {Reading::out_of_range, T{}};
  }
  if (error != std::errc{} || end != digits.data() + digits.size()) {
    return {};
  }
  return {Reading::ok, value};
#else
  if constexpr (std::is_same_v<T, float>) {
    return c_library_float(digits);
  } else {
    return c_library_double(digits);
  }
#endif
}

} // namespace

NumberWord<std::int64_t> read_whole(std::string_view word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
    ++i;
  }
  if (i == word.size()) {
    return {};
  }
  for (std::size_t j = i; j < word.size(); ++j) {
    if (!isdigit(word[j])) {
      return {};
    }
  }
  const std::string_view digits = word.front() == '+' ? word.substr(1) : word;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    return {Reading::out_of_range, 0};
  }
  if (error != std::errc{} || end != digits.data() + digits.size()) {
    return {};
  }
  return {Reading::ok, value};
}

NumberWord<float> read_float(std::string_view word) { return read_decimal<float>(word); }

NumberWord<double> read_double(std::string_view word) { return read_decimal<double>(word); }

} // namespace quarnix::script
