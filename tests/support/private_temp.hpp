// Names in the temporary folder that belong to one test process alone. The same test may run in
// two builds, or in two whole test runs, at the same moment on one machine (the Windows build's
// tests all share one Wine prefix, whose temporary folder is one for all): under a fixed name one
// would remove or overwrite the file the other is reading.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace quarnix::testing {

// temp_directory_path()/STEM-TAG EXTENSION, TAG the same for the whole process and unlike any
// other's.
inline std::filesystem::path private_temp_path(const std::string& stem,
                                               const std::string& extension = "") {
  static const std::string tag = [] {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const std::uint64_t bits =
        ((static_cast<std::uint64_t>(device()) << 32) ^ device()) ^ (now * 0x9E3779B97F4A7C15ull);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return std::string(text);
  }();
  return std::filesystem::temp_directory_path() / (stem + "-" + tag + extension);
}

} // namespace quarnix::testing
