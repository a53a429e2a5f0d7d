// The dump's keys and number forms, and that every field it shows can be set by its path.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dump_json.hpp"
#include "quarnix/script/field_table.hpp"
#include "runner_fixture.hpp"

namespace quarnix::script::testing {
namespace {

using Json = nlohmann::ordered_json;

// The text that the dump of record gives the field at path.
std::string dumped(const Record& record, std::string_view path) {
  const auto fields = read_dump_line(dump_line(record));
  if (fields) {
    for (const DumpedField& field : *fields) {
      if (field.path == path) {
        return field.text;
      }
    }
  }
  return "(no " + std::string(path) + ")";
}

TEST(SimDump, KeysComeInTheConsoleOrder) {
  const Json json = record_json(Record{});
  std::vector<std::string> keys;
  for (const auto& item : json.items()) {
    keys.push_back(item.key());
  }
  const std::vector<std::string> expected{
      "levelindex",  "enemiesleft", "score",     "hiscore",      "energy",   "fired",
      "direction",   "shotx",       "shoty",     "Picenemy",     "Picown",   "Line2",
      "Tmr1",        "Tmr2",        "Tmr3",      "Tmr4",         "Tmr5",     "Lbllevel2",
      "Lblscore2",   "Lblhigh2",    "Lblscore1", "Lbllevel1",    "Lblhigh1", "Lblenergy",
      "Lblgameover", "Cmdstart",    "Cmdnew",    "pointerhidden"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(json["direction"].size(), 85u);
  EXPECT_EQ(json["Picenemy"].size(), 85u);
  EXPECT_EQ(json["Line2"].size(), 3u);
  EXPECT_EQ(json["Picenemy"][0].dump(), R"({"left":120,"top":720,"visible":false})");
  EXPECT_EQ(json["Line2"][2].dump(),
            R"({"x1":5640,"x2":5640,"y1":7320,"y2":7560,"visible":false})");
  EXPECT_EQ(json["Lbllevel2"].dump(), R"({"caption":"","visible":false})");
  EXPECT_EQ(json["Lblenergy"].dump(), R"({"width":2520,"visible":false})");
}

TEST(SimDump, IsOneLineThatStartsAsTheConsoleShows) {
  const std::string line = dump_line(Record{});
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.rfind(R"({"levelindex":0,"enemiesleft":0,"score":0,"hiscore":0,"energy":0,)"
                       R"("fired":0,"direction":[0,)",
                       0),
            0u);
  EXPECT_TRUE(line.ends_with(R"("Cmdstart":{"visible":true},"Cmdnew":{"visible":false},)"
                             R"("pointerhidden":false})"));
}

TEST(SimDump, WholeFloatsAreIntegersAndOthersExact) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {4920.0f, "4920"},
      {-120.0f, "-120"},
      {0.0f, "0"},
      {-0.0f, "-0.0"},
      {0.5f, "0.5"},
      {0.1f, "0.10000000149011612"}, // the double that equals the float
      {16777216.0f, "16777216"},
      {1e30f, "1.0000000150474662e+30"},
  };
  for (const Case& c : cases) {
    Record record;
    record.Picown.left = c.value;
    EXPECT_EQ(dumped(record, "Picown.left"), c.text) << c.text;
  }
}

// The text of a fraction is the shortest that reads back as the float's own double: never
// longer than the JSON library's, which is not always the shortest, and the same value.
TEST(SimDump, FractionsAreTheShortestTextThatReadsBackExactly) {
  std::mt19937 random(28);
  for (int n = 0; n < 4000; ++n) {
    const std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || std::trunc(value) == value) {
      continue;
    }
    Record record;
    record.Picown.left = value;
    const std::string text = dumped(record, "Picown.left");
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), static_cast<double>(value)) << text;
    EXPECT_LE(text.size(), nlohmann::json(static_cast<double>(value)).dump().size()) << text;
  }
}

TEST(SimDump, ReadBackGivesEveryFieldByItsPathAndRefusesWhatNoDumpIs) {
  Record record;
  record.Picenemy[3].left = 4800.5f;
  record.Lblscore2.caption = " 57";
  const auto fields = read_dump_line(dump_line(record));
  ASSERT_TRUE(fields);
  Record scratch;
  const FieldTable table(scratch);
  EXPECT_EQ(fields->size(), table.fields().size());
  for (const DumpedField& field : *fields) {
    EXPECT_NE(table.find(field.path), nullptr) << field.path;
  }
  EXPECT_EQ(dumped(record, "Picenemy.3.left"), "4800.5");
  EXPECT_EQ(dumped(record, "Lblscore2.caption"), "\" 57\"");
  for (const char* bad : {"", "{", "{\"a\":}", "{\"a\":1", "{\"a\":1}}", "[[[[[1]]]]]", "{\"a\" 1}",
                          "{\"a\":\"x}", "{\"a\\u0030\":1}", "{1:2}"}) {
    EXPECT_FALSE(read_dump_line(bad)) << bad;
  }
}

using SimFields = RunnerTest;

// The record's 16-bit fields; every other number is a single-precision float.
bool is_sixteen_bit(const std::string& path) {
  for (const char* name : {"levelindex", "enemiesleft", "score", "hiscore", "energy", "fired"}) {
    if (path == name) {
      return true;
    }
  }
  return path.starts_with("direction.") || path.starts_with("shoty.");
}

TEST_F(SimFields, EveryDumpedFieldButTheCaptionsIsSetByItsPathWithItsType) {
  const Json flat = record_json(runner.game().record).flatten();
  std::size_t fields = 0;
  for (const auto& item : flat.items()) {
    ++fields;
    std::string path = item.key().substr(1);
    for (char& c : path) {
      c = c == '/' ? '.' : c;
    }
    if (path.ends_with(".caption")) {
      EXPECT_EQ(runner.run_line("set " + path + " 1"), "field '" + path + "' cannot be set");
      continue;
    }
    std::string value;
    if (item.value().is_boolean()) {
      value = item.value().get<bool>() ? "false" : "true";
    } else if (is_sixteen_bit(path)) {
      EXPECT_EQ(runner.run_line("set " + path + " 0.75"), "malformed whole number '0.75'") << path;
      value = path == "levelindex" ? "42" : "-12345";
    } else {
      value = "0.75";
    }
    ASSERT_EQ(runner.run_line("set " + path + " " + value), "") << path;
    const Json after = record_json(runner.game().record).flatten();
    // Exactly this one field changed, to the value given.
    for (const auto& other : after.items()) {
      if (other.key() == item.key()) {
        EXPECT_EQ(other.value().dump(), value) << path;
      } else {
        EXPECT_EQ(other.value(), flat[other.key()]) << path << " also changed " << other.key();
      }
    }
    // Back to the first value, so that each field is checked against a new record.
    ASSERT_EQ(runner.run_line("set " + path + " " + item.value().dump()), "") << path;
  }
  EXPECT_EQ(record_json(runner.game().record), record_json(Record{}));
  // And the table knows no path that the dump does not show.
  Record scratch;
  EXPECT_EQ(FieldTable(scratch).fields().size(), fields);
}

} // namespace
} // namespace quarnix::script::testing
