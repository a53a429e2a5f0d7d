// A runner writing into a string, and a snapshot of everything a line may change.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "quarnix/script/script_runner.hpp"

namespace quarnix::script::testing {

struct Snapshot {
  Record record;
  std::int64_t draws;
  std::size_t queued;
  std::string output;

  bool operator==(const Snapshot&) const = default;
};

class RunnerTest : public ::testing::Test {
protected:
  // Runs lines that must all succeed.
  void run(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
      ASSERT_EQ(runner.run_line(line), "") << "for: " << line;
    }
  }

  Snapshot snapshot() const {
    return {runner.game().record, runner.random().draws(), runner.random().queued(), out.str()};
  }

  std::ostringstream out;
  Runner runner{out};
};

} // namespace quarnix::script::testing
