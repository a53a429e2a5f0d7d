// The record as the console's one-line JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "quarnix/rules/record.hpp"

namespace quarnix::sim {

// The keys in the console's fixed order.
nlohmann::ordered_json record_json(const Record& record);

// record_json on one line, without a line break.
std::string dump_line(const Record& record);

} // namespace quarnix::sim
