// The record's fields by the paths that `set` names them with, bound to one record.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "quarnix/rules/record.hpp"

namespace quarnix::script {

struct WholeField {
  std::int16_t* target;
  std::int16_t low;
  std::int16_t high;
};

struct DecimalField {
  float* target;
};

struct FlagField {
  bool* target;
};

// Shown in the dump but made by the rules alone.
struct CaptionField {};

using Field = std::variant<WholeField, DecimalField, FlagField, CaptionField>;

class FieldTable {
public:
  // The record must outlive the table; its fields are reached through pointers.
  explicit FieldTable(Record& record);

  // Paths are the dump's keys and array indexes joined by dots: "Picenemy.3.left".
  // nullptr for a path that names no field.
  const Field* find(std::string_view path) const;

  const std::map<std::string, Field, std::less<>>& fields() const { return fields_; }

private:
  std::map<std::string, Field, std::less<>> fields_;
};

} // namespace quarnix::script
