// Decimal words to float and double: rounded to nearest, ties to even, subnormals kept, and the
// ends of each type's range; by the reading the console uses and by the C library's reading
// that serves where from_chars takes whole numbers only, which must agree everywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "quarnix/script/c_library_decimal.hpp"
#include "quarnix/script/number_words.hpp"

namespace quarnix::script {
namespace {

template <typename T> struct Case {
  const char* word; // without a plus sign, as both readings are handed it
  Reading reading;
  T value; // the compiler's own rounding of the same digits
};

// The reading, the value and its bits, so that -0 and 0 differ too.
template <typename T> std::string shown(const NumberWord<T>& read) {
  const char* names[] = {"ok", "malformed", "out_of_range"};
  std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t> bits = 0;
  std::memcpy(&bits, &read.value, sizeof bits);
  return std::string(names[static_cast<int>(read.reading)]) + " " +
         std::to_string(static_cast<double>(read.value)) + " bits " + std::to_string(bits);
}

template <typename T> std::string shown(const Case<T>& c) {
  return shown(NumberWord<T>{c.reading, c.value});
}

const std::vector<Case<float>> float_cases = {
    {"0.1", Reading::ok, 0.1f},
    {"16777217", Reading::ok, 16777216.0f}, // a tie between two floats: the even one
    {"16777219", Reading::ok, 16777220.0f},
    {"16777217.000000001", Reading::ok, 16777218.0f}, // just past the tie
    {"-0", Reading::ok, -0.0f},
    {"0e999", Reading::ok, 0.0f},
    {"3.4028235677973366e38", Reading::ok, 3.4028235677973366e38f}, // rounds down to the largest
    {"3.4028235677973367e38", Reading::out_of_range, 0.0f},         // rounds up past it
    {"1e-40", Reading::ok, 1e-40f},                                 // subnormal
    {"1e-45", Reading::ok, 1e-45f},                                 // the smallest subnormal
    {"7e-46", Reading::out_of_range, 0.0f},                         // nearer zero than that
    {"0.00000000000000000000000000000000000000000000070065", Reading::ok, 1e-45f},
    {"123456789012345678901234567890", Reading::ok, 123456789012345678901234567890.0f},
    {"4000.5", Reading::ok, 4000.5f},
    {".5e1", Reading::ok, 5.0f},
};

const std::vector<Case<double>> double_cases = {
    {"0.1", Reading::ok, 0.1},
    {"9007199254740993", Reading::ok, 9007199254740992.0}, // a tie: the even one
    {"0.1000000000000000055511151231257827021181583404541015625", Reading::ok, 0.1},
    {"1.7976931348623158e308", Reading::ok, 1.7976931348623158e308},
    {"1.7976931348623159e308", Reading::out_of_range, 0.0},
    {"1e-310", Reading::ok, 1e-310},
    {"2.5e-324", Reading::ok, 4.9406564584124654e-324},
    {"2e-324", Reading::out_of_range, 0.0},
    {"1e-400", Reading::out_of_range, 0.0},
    {"-1e400", Reading::out_of_range, 0.0},
    {"0.99999999999999999", Reading::ok, 1.0},
};

template <typename T, typename Read>
void expect_cases(const std::vector<Case<T>>& cases, Read read, const char* how) {
  for (const Case<T>& c : cases) {
    const NumberWord<T> got = read(c.word);
    EXPECT_EQ(shown(got), shown(c)) << how << " of " << c.word;
  }
}

TEST(NumberWords, FractionsRoundToNearestAndReportTheEndsOfTheRange) {
  expect_cases(float_cases, read_float, "the console's reading");
  expect_cases(double_cases, read_double, "the console's reading");
  expect_cases(float_cases, c_library_float, "the C library's reading");
  expect_cases(double_cases, c_library_double, "the C library's reading");
}

TEST(NumberWords, TheCLibrarysReadingIsMalformedWhereItStopsShort) {
  for (const char* word : {"", "1x", "2.5.1", "1e"}) {
    EXPECT_EQ(c_library_float(word).reading, Reading::malformed) << word;
    EXPECT_EQ(c_library_double(word).reading, Reading::malformed) << word;
  }
}

} // namespace
} // namespace quarnix::script
