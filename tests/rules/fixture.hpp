// The rules' test fixture, and the record's invariants as one check.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game_table.hpp"

namespace quarnix::testing {

// Empty when every invariant holds, otherwise what is wrong.
std::string broken(const Record& r, bool playing);

} // namespace quarnix::testing
