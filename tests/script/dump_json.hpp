// The dump line read back as JSON, for the tests that look at it key by key.
#pragma once

#include <nlohmann/json.hpp>

#include "quarnix/script/record_json.hpp"

namespace quarnix::script::testing {

inline nlohmann::ordered_json record_json(const Record& record) {
  return nlohmann::ordered_json::parse(dump_line(record));
}

} // namespace quarnix::script::testing
