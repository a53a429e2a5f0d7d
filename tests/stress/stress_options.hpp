// How long the stress tests run: a few minutes by default, hours with QUARNIX_LONG=1.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace quarnix::stress {

inline bool long_runs() {
  const char* value = std::getenv("QUARNIX_LONG");
  return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

// A number from the environment, or the fallback when it is unset or not a number.
inline std::int64_t env_number(const char* name, std::int64_t fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return fallback;
  }
  char* end = nullptr;
  const long long n = std::strtoll(value, &end, 10);
  return *end == '\0' ? static_cast<std::int64_t>(n) : fallback;
}

} // namespace quarnix::stress
