// The record as the console's one-line JSON, and that line read back field by field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quarnix/rules/record.hpp"

namespace quarnix::script {

// The keys in the console's fixed order, on one line, without a line break. Whole numbers are
// written as integers; any other float as the shortest decimal that reads back as the double
// equal to it.
std::string dump_line(const Record& record);

// One value of a dump line: its path as `set` names the field ("Picenemy.3.left") and its text
// as the line has it ("4920", "true", "\" 5\"").
struct DumpedField {
  std::string path;
  std::string text;
  bool operator==(const DumpedField&) const = default;
};

// The values of a line of JSON objects, arrays, strings and literals, in their order; empty
// when the text is not such a line, or nests deeper than a dump does.
std::optional<std::vector<DumpedField>> read_dump_line(std::string_view line);

} // namespace quarnix::script
