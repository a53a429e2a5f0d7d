// The record as the console's one-line JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "quarnix/rules/record.hpp"

namespace quarnix::sim {

// The keys in the console's fixed order.
nlohmann::ordered_json recordjson(const Record& record);

// recordjson on one line, without a line break.
std::string dumpline(const Record& record);

} // namespace quarnix::sim
