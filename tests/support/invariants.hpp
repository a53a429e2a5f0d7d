// The record's invariants, which hold whenever no handler is running, as one check.
#pragma once

#include <string>

#include "quarnix/rules/record.hpp"

namespace quarnix::testing {

// Empty when every invariant holds, otherwise what is wrong.
std::string broken(const Record& r, bool playing);

} // namespace quarnix::testing
