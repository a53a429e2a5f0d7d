// The line grammar and every message for a line that cannot be run.
#include "quarnix/script/script_line.hpp"

#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "quarnix/script/number_words.hpp"
#include "quarnix/window/core/handlers.hpp"
#include "quarnix/window/core/timers.hpp"

namespace quarnix::script {
namespace {

using Words = std::vector<std::string_view>;

// Turns one line of script text into a Command and a repeat count, or throws a LineError that says
// what is wrong. parse_line splits the text, takes off a leading repeat and hands the rest to
// parse_command, which uses Form to check the number of words. Parsing runs no command, so a
// malformed line is refused before it touches the game. A set command holds a pointer to its
// field, so the record behind the FieldTable must outlive it. run_group runs the groups of timers
// that parse_groups reads, and group_word writes them back as text.
bool isblank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// A '#' ends the line even inside a word, so "a#b" gives "a". Without one, find returns npos and
// substr keeps the whole text. The words are views into text and must not outlive it.
Words split(std::string_view text) {
  text = text.substr(0, text.find('#'));
  Words words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isblank(text[i])) {
      ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && !isblank(text[i])) {
      ++i;
    }
    if (i > start) {
      words.push_back(text.substr(start, i - start));
    }
  }
  return words;
}

// Appended piece by piece: "'" + std::string(word) makes GCC 12 at -O3 warn of an overlapping
// copy inside std::string (-Wrestrict, a false positive of that compiler).
std::string quoted(std::string_view word) { return std::string("'").append(word).append("'"); }

// Being noreturn lets functions such as parse_command end on it without a return value.
[[noreturn]] void fail(std::string message) { throw LineError(std::move(message)); }

struct NamedCall {
  std::string_view name;
  void (*procedure)(Game&);
};

// The commands that take no argument. parse_command searches these first, so a name here would
// hide a form of the same name further down. The lambdas capture nothing, which lets them convert
// to plain function pointers.
constexpr std::array<NamedCall, 13> calls{{
    {"loadgame", [](Game& g) { g.loadgame(); }},
    {"startgame", [](Game& g) { g.startgame(); }},
    {"newgame", [](Game& g) { g.newgame(); }},
    {"maintick", [](Game& g) { g.maintick(); }},
    {"clickfire", [](Game& g) { clickfire(g); }},
    {"randomtick", [](Game& g) { randomtick(g); }},
    {"ammus", [](Game& g) { g.ammus(); }},
    {"tarkistus1", [](Game& g) { g.tarkistus1(); }},
    {"tarkistus2", [](Game& g) { g.tarkistus2(); }},
    {"osuma", [](Game& g) { g.osuma(); }},
    {"seuraavataso", [](Game& g) { g.seuraavataso(); }},
    {"vihollisosuma", [](Game& g) { g.vihollisosuma(); }},
    {"peliloppu", [](Game& g) { g.peliloppu(); }},
}};

// The words of one command, checked for count as its form says.
class Form {
public:
  // Holds a view, so the vector of words must outlive the form. At least one word is required,
  // because name reads the first; parse_line sees to that before it builds one.
  explicit Form(std::span<const std::string_view> words) : words_(words) {}

  std::string_view name() const { return words_[0]; }

  // The word at index, which the form needs; what is missing is named in the message.
  std::string_view need(std::size_t index, std::string_view what, std::string_view after) const {
    if (index >= words_.size()) {
      fail("missing " + std::string(what) + " after " + quoted(after));
    }
    return words_[index];
  }

  // No word may follow the first count words.
  void end(std::size_t count) const {
    if (words_.size() > count) {
      fail("extra word " + quoted(words_[count]) + " after " + quoted(name()));
    }
  }

  std::span<const std::string_view> from(std::size_t index) const {
    // subspan past the end is undefined, so the index is capped and the result is then empty.
    return words_.subspan(std::min(index, words_.size()));
  }

private:
  std::span<const std::string_view> words_;
};

float single_precision(std::string_view word, const std::string& too_large) {
  const NumberWord<float> read = read_float(word);
  if (read.reading == Reading::malformed) {
    fail("malformed number " + quoted(word));
  }
  if (read.reading == Reading::out_of_range) {
    fail(too_large);
  }
  return read.value;
}

Command parse_set(const Form& form, const FieldTable& fields) {
  const std::string_view path = form.need(1, "field", "set");
  const Field* field = fields.find(path);
  if (field == nullptr) {
    fail("unknown field " + quoted(path));
  }
  // Refused before the value is looked for, so a caption gets this message whether or not a value
  // follows.
  if (std::holds_alternative<CaptionField>(*field)) {
    fail("field " + quoted(path) + " cannot be set");
  }
  const std::string set_path = "set " + std::string(path);
  const std::string_view word = form.need(2, "value", set_path);
  form.end(3);

  if (const auto* whole = std::get_if<WholeField>(field)) {
    const NumberWord<std::int64_t> read = read_whole(word);
    if (read.reading == Reading::malformed) {
      fail("malformed whole number " + quoted(word));
    }
    // The bounds belong to the field, and the cast to 16 bits below loses nothing only while they
    // lie within that range.
    if (read.reading == Reading::out_of_range || read.value < whole->low ||
        read.value > whole->high) {
      fail("value " + std::string(word) + " does not fit " + std::string(path) + " (" +
           std::to_string(whole->low) + " to " + std::to_string(whole->high) + ")");
    }
    return SetWhole{whole->target, static_cast<std::int16_t>(read.value)};
  }
  if (const auto* decimal = std::get_if<DecimalField>(field)) {
    return SetDecimal{decimal->target,
                      single_precision(word, "value " + std::string(word) + " does not fit " +
                                                 std::string(path) + " (single precision)")};
  }
  // The other kinds of field have returned or failed above. A new kind without its own branch
  // would make std::get throw here.
  const auto& flag = std::get<FlagField>(*field);
  if (word != "true" && word != "false") {
    fail("malformed flag " + quoted(word) + " (true or false)");
  }
  return SetFlag{flag.target, word == "true"};
}

Command parse_rand(const Form& form) {
  form.need(1, "value", "rand");
  Rand rand;
  for (const std::string_view word : form.from(1)) {
    const NumberWord<double> read = read_double(word);
    if (read.reading == Reading::malformed) {
      fail("malformed number " + quoted(word));
    }
    // -0 compares equal to 0 and is taken: every product with it truncates to the first cell.
    if (read.reading == Reading::out_of_range || !(read.value >= 0.0 && read.value < 1.0)) {
      // The range is tested as a negation so that a NaN, for which both comparisons are false, is
      // refused too.
      fail("rand value " + std::string(word) + " outside [0, 1)");
    }
    rand.values.push_back(read.value);
  }
  return rand;
}

// "15" for Tmr1 and Tmr5: the timers of one grid tick, each once, in the order they run.
std::vector<TickGroup> parse_groups(std::span<const std::string_view> words) {
  std::vector<TickGroup> groups;
  for (const std::string_view word : words) {
    TickGroup group = 0;
    char last = '0';
    for (const char c : word) {
      // Starting last at '0' lets one comparison refuse 0, repeats and falling order. "15" sets
      // bits 0 and 4 and gives 17, while "11" and "51" fail at their second character.
      if (c <= last || c > '5') {
        fail("malformed tick group " + quoted(word) +
             " (the timers of one grid tick, 1 to 5 in rising order, such as 15)");
      }
      group = static_cast<TickGroup>(group | 1u << (c - '1'));
      last = c;
    }
    groups.push_back(group);
  }
  return groups;
}

Command parse_pass(const Form& form) {
  const std::string_view word = form.need(1, "delay", "pass");
  const NumberWord<std::int64_t> read = read_whole(word);
  if (read.reading == Reading::malformed) {
    fail("malformed whole number " + quoted(word));
  }
  if (read.reading == Reading::out_of_range || read.value < 0 || read.value > max_pass_delay_ms) {
    fail("pass delay " + std::string(word) + " out of range (0 to " +
         std::to_string(max_pass_delay_ms) + " ms)");
  }
  // A pass may have no groups, so "pass 16" is complete, whereas tick needs at least one.
  return Pass{read.value, parse_groups(form.from(2))};
}

Command parse_command(std::span<const std::string_view> words, const FieldTable& fields) {
  const Form form(words);
  const std::string_view name = form.name();
  for (const NamedCall& call : calls) {
    if (name == call.name) {
      form.end(1);
      return Call{call.procedure};
    }
  }
  if (name == "shottick") {
    const std::string_view word = form.need(1, "shot slot", name);
    form.end(2);
    const NumberWord<std::int64_t> read = read_whole(word);
    if (read.reading == Reading::malformed) {
      fail("malformed whole number " + quoted(word));
    }
    if (read.reading == Reading::out_of_range || read.value < 0 || read.value >= shotslots) {
      fail("shot slot " + std::string(word) + " out of range (0 to " +
           std::to_string(shotslots - 1) + ")");
    }
    return ShotTick{static_cast<int>(read.value)};
  }
  if (name == "pointermove") {
    const std::string_view word = form.need(1, "x", name);
    form.end(2);
    return PointerMove{
        single_precision(word, "x " + std::string(word) + " does not fit single precision")};
  }
  if (name == "rand") {
    return parse_rand(form);
  }
  if (name == "set") {
    return parse_set(form, fields);
  }
  if (name == "pass") {
    return parse_pass(form);
  }
  if (name == "tick") {
    form.need(1, "tick group", name);
    return Tick{parse_groups(form.from(1))};
  }
  if (name == "dump") {
    form.end(1);
    return Dump{};
  }
  if (name == "draws") {
    form.end(1);
    return Draws{};
  }
  if (name == "screenshot") {
    const std::string_view path = form.need(1, "file", name);
    form.end(2);
    constexpr std::string_view png = ".png";
    // The length is tested first, since the subtraction would wrap for a shorter path. The
    // comparison is exact, so "a.PNG" is refused.
    if (path.size() < png.size() || path.substr(path.size() - png.size()) != png) {
      fail("screenshot file " + quoted(path) + " must end in .png");
    }
    return Screenshot{std::string(path)};
  }
  // parse_line has already taken off one repeat, so a repeat that arrives here stands inside
  // another.
  if (name == "repeat") {
    fail("nested repeat is not allowed");
  }
  fail("unknown command " + quoted(name));
}

} // namespace

// Timers run in the order of the timers list, with a timer's value as its bit in the group.
// after_each is called after each timer and not once a group, and it may be empty, as it is when
// Runner calls this.
void run_group(Game& game, TickGroup group, const std::function<void()>& after_each) {
  for (const TimerId t : timers) {
    if ((group >> static_cast<int>(t) & 1u) != 0) {
      run_tick(game, t);
      if (after_each) {
        after_each();
      }
    }
  }
}

// Looks through a repeat without checking anything, so "repeat 5 pass 16" gives "pass" and "repeat
// 5" gives an empty view. read_recording calls it once parse_line has accepted the line.
std::string_view command_word(std::string_view text) {
  const Words words = split(text);
  if (words.empty()) {
    return {};
  }
  if (words[0] != "repeat") {
    return words[0];
  }
  return words.size() > 2 ? words[2] : std::string_view{};
}

// The inverse of parse_groups for one group: 17 gives "15". A group of 0 gives an empty word,
// which would vanish when the line is split again.
std::string group_word(TickGroup group) {
  std::string word;
  for (int t = 0; t < 5; ++t) {
    if ((group >> t & 1u) != 0) {
      word += static_cast<char>('1' + t);
    }
  }
  return word;
}

// A blank line or a lone comment gives a ScriptLine without a command, which callers must test for
// before using it. The count may be 0, and then Runner checks the line but runs nothing.
ScriptLine parse_line(std::string_view text, const FieldTable& fields) {
  const Words words = split(text);
  if (words.empty()) {
    return {};
  }
  if (words[0] != "repeat") {
    return {parse_command(words, fields), 1};
  }
  const Form form(words);
  const std::string_view count = form.need(1, "count", "repeat");
  const NumberWord<std::int64_t> read = read_whole(count);
  if (read.reading == Reading::malformed) {
    fail("malformed whole number " + quoted(count));
  }
  if (read.reading == Reading::out_of_range || read.value < 0 || read.value > max_repeat) {
    fail("repeat count " + std::string(count) + " out of range (0 to " +
         std::to_string(max_repeat) + ")");
  }
  // Makes sure a word follows the count, so that the form built in parse_command has a name.
  // "repeat 3" alone fails here.
  form.need(2, "line", "repeat " + std::string(count));
  return {parse_command(form.from(2), fields), read.value};
}

} // namespace quarnix::script
