// Checking a recording whole: its bytes, its version line, its end, its checksum, then every
// line, before any of it runs.
#include "quarnix/script/recording.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "quarnix/rules/random_source.hpp"
#include "quarnix/script/checksum.hpp"
#include "quarnix/script/field_table.hpp"
#include "quarnix/script/number_words.hpp"
#include "quarnix/script/record_json.hpp"
#include "quarnix/script/rules_fingerprint.hpp"

namespace quarnix::script {
namespace {

// Builds and reads the text of a recorded game, and compares a replay with it. read_recording
// takes the text through its checks in a fixed order: bytes and line lengths, header, end line and
// checksum, final record, then the lines between. The first failure throws a RecordingError
// through refuse. Later steps rest on earlier ones, since the index of the final record is in
// range only once the end line check has required two lines. recording_header, final_line and
// end_line write what the reader takes apart, so both sides have to change together.
// final_difference names the first mismatch after a replay.
constexpr std::string_view final_word = "final";
constexpr std::string_view end_word = "end";
constexpr std::string_view play_it_there = "play it with the Quarnix that recorded it";
// The passes' time in all, so that the playback's clock cannot overflow.
constexpr std::int64_t max_recording_ms = 366LL * 24 * 3600 * 1000;

// Messages begin with a verb and name no file, which leaves the subject to whoever catches the
// error.
[[noreturn]] void refuse(const std::string& message) { throw RecordingError(message); }

// The algorithm's name must be a single word: check_header counts seven words in the header and
// joins the last two with one space to compare them with this.
std::string random_words() {
  return std::string(DefaultRandom::algorithm) + " " + hex16(DefaultRandom::starting_state);
}

// The handlers the window runs, which are all a recording holds besides its passes.
bool handler_word(std::string_view word) {
  // loadgame is absent because read_recording takes it separately, as the first command. Other
  // commands that parse, such as set, rand or shottick, are refused for not being listed here.
  constexpr std::array<std::string_view, 6> words = {"pass",      "tick",      "pointermove",
                                                     "clickfire", "startgame", "newgame"};
  for (const std::string_view w : words) {
    if (word == w) {
      return true;
    }
  }
  return false;
}

// Runs of spaces count as one separator. Only spaces need handling, since lines_of has already
// refused tabs. The words are views into the text, which must outlive them.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') {
      ++i;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') {
      ++i;
    }
    if (i > start) {
      words.push_back(line.substr(start, i - start));
    }
  }
  return words;
}

// The lines of text, each without its line break (a "\r\n" counts as one), once every byte is
// known to be printable ASCII or a line break.
std::vector<std::string_view> lines_of(std::string_view text) {
  // Tested before the walk over the bytes, so text that is too large is refused at once.
  if (text.size() > max_recording_bytes) {
    refuse("is larger than " + std::to_string(max_recording_bytes >> 20) +
           " MiB, more than any recorded game; it is not a recording this game can play");
  }
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so that a byte above 0x7F is shown as two hex digits and not as a sign-extended
    // number.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n' || (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      lines.push_back(text.substr(start, i - start));
      // Steps over the second half of a "\r\n". In "ab\r\ncd" the break is found at i = 2, i
      // becomes 3 and start 4, so the next line begins at 'c'. A lone '\r' is refused below as
      // byte 0x0D.
      i += byte == '\r' ? 1 : 0;
      start = i + 1;
    } else if (byte < 0x20 || byte > 0x7e) {
      char shown[8];
      std::snprintf(shown, sizeof shown, "0x%02X", byte);
      refuse("is not a recording: line " + std::to_string(lines.size() + 1) + " holds the byte " +
             shown + ", and a recording is plain ASCII text");
    }
    // Counts the bytes of the current line so far, this one included. Just after a line break
    // start is i + 1 and the count is 0.
    if (i + 1 - start > max_recording_line) {
      refuse("is not a recording: line " + std::to_string(lines.size() + 1) + " is longer than " +
             std::to_string(max_recording_line) + " bytes, which no recording's line is");
    }
  }
  if (start < text.size()) {
    lines.push_back(text.substr(start)); // the last line without its line break
  }
  return lines;
}

// The format is compared before the number of words, so a header of another format is reported as
// such even if its layout differs. A header of one word passes that test and is refused by the
// count.
void check_header(std::string_view line) {
  const std::vector<std::string_view> words = words_of(line);
  if (words.empty() || words[0] != recording_word) {
    refuse("is not a Quarnix recording: its first line does not begin with '" +
           std::string(recording_word) + "'; give it a file that Quarnix recorded");
  }
  if (words.size() > 1 && words[1] != std::to_string(recording_format)) {
    refuse("is a recording of format '" + std::string(words[1]) + "', and this Quarnix reads " +
           "format " + std::to_string(recording_format) + "; " + std::string(play_it_there));
  }
  if (words.size() != 7 || words[2] != "rules" || words[4] != "random") {
    refuse("has a first line this Quarnix cannot read ('" + std::string(line) +
           "'); give it a file that Quarnix recorded");
  }
  // The first call plays a whole fixed game to get the fingerprint and later calls reuse it, so
  // this comes after the cheaper checks.
  if (words[3] != rules_fingerprint()) {
    refuse("was recorded by a Quarnix whose rules differ from this one's (rules " +
           std::string(words[3]) + ", here " + rules_fingerprint() + "); " +
           std::string(play_it_there));
  }
  const std::string random = std::string(words[5]) + " " + std::string(words[6]);
  if (random != random_words()) {
    refuse("assumes the random source " + random + ", and this Quarnix's is " + random_words() +
           "; " + std::string(play_it_there));
  }
}

std::string cut_short(std::string_view why) {
  return "is cut short: " + std::string(why) +
         " (a recording is whole once the game that wrote it has closed its window); record the "
         "game again";
}

} // namespace

// Returns the line without a line break, as final_line and end_line do.
std::string recording_header() {
  return std::string(recording_word) + " " + std::to_string(recording_format) + " rules " +
         rules_fingerprint() + " random " + random_words();
}

// The dump stands last because the reader takes everything after the second space as the dump, so
// it may hold spaces itself.
std::string final_line(const Record& record, std::int64_t draws) {
  return std::string(final_word) + " " + std::to_string(draws) + " " + dump_line(record);
}

std::string end_line(std::string_view checksum_hex) {
  return std::string(end_word) + " " + std::string(checksum_hex);
}

// The word must stand whole, followed by a space, a line break or the end of the text. Nothing
// else is checked, so a damaged recording still answers true and gets its reason from
// read_recording.
bool looks_like_recording(std::string_view text) {
  return text.substr(0, recording_word.size()) == recording_word &&
         (text.size() == recording_word.size() || text[recording_word.size()] == ' ' ||
          text[recording_word.size()] == '\n' || text[recording_word.size()] == '\r');
}

Recording read_recording(std::string_view text) {
  const std::vector<std::string_view> lines = lines_of(text);
  // Empty text has no lines, and the empty view makes check_header refuse it as no recording.
  check_header(lines.empty() ? std::string_view{} : lines[0]);

  // The end line, with the checksum of every line before it.
  const std::vector<std::string_view> last =
      lines.size() > 1 ? words_of(lines.back()) : std::vector<std::string_view>{};
  // A file of one line gives no words here and is refused, so lines.size() - 2 below cannot wrap.
  // The length test makes an end line broken off inside its checksum count as cut short and not as
  // changed.
  if (last.size() != 2 || last[0] != end_word || last[1].size() != 16) {
    refuse(cut_short("its last line is not its end line"));
  }
  Checksum checksum;
  // Each line is hashed with a plain "\n" whatever break the file has, so a change between "\n"
  // and "\r\n" leaves the checksum the same. The end line is left out, as it carries the result.
  for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
    checksum.add(lines[n]);
    checksum.add("\n");
  }
  if (last[1] != checksum.hex()) {
    refuse("has been changed since it was recorded: its checksum does not match its lines; "
           "give it the file as the game wrote it");
  }

  // The final record, on the line before the end.
  Recording recording;
  // With only two lines this is 0, the header itself, which the test below refuses.
  const std::size_t final_at = lines.size() - 2;
  const std::string_view final = lines[final_at];
  // In "final 42 X" the number starts at 6 and the space after it is at 8, so 8 - 5 - 1 = 2
  // characters are read as draws and the dump starts at 9.
  const std::size_t draws_end = final.find(' ', final_word.size() + 1);
  const NumberWord<std::int64_t> draws =
      final.substr(0, final_word.size() + 1) == std::string(final_word) + " " &&
              draws_end != std::string_view::npos
          ? read_whole(final.substr(final_word.size() + 1, draws_end - final_word.size() - 1))
          : NumberWord<std::int64_t>{};
  // The number of fields in the dump of a fresh Record, worked out once; a recorded dump with more
  // or fewer is refused.
  static const std::size_t dumped_fields = read_dump_line(dump_line(Record{}))->size();
  const auto fields = draws_end == std::string_view::npos
                          ? std::nullopt
                          : read_dump_line(final.substr(draws_end + 1));
  if (final_at == 0 || draws.reading != Reading::ok || draws.value < 0 || !fields ||
      fields->size() != dumped_fields) {
    refuse("has no final record before its end line (line " + std::to_string(final_at + 1) +
           "); it is not a recording this game can play");
  }
  recording.final_record = std::string(final.substr(draws_end + 1));
  recording.draws = draws.value;

  // The lines between: loadgame first, then the passes of the window's handlers.
  static Record scratch; // what `set` would bind to; a recording holds none
  // parse_line needs a table even here. Parsing a set line only points at a field of scratch
  // without writing to it, and the word tests below then refuse the line.
  static const FieldTable fields_table(scratch);
  bool loaded = false;
  std::int64_t played_ms = 0;
  for (std::size_t n = 1; n < final_at; ++n) {
    const std::string at = "line " + std::to_string(n + 1) + ": ";
    ScriptLine line;
    try {
      line = parse_line(lines[n], fields_table);
    } catch (const LineError& error) {
      refuse("is not a recording this game can play: " + at + error.what());
    }
    // Blank lines and lines with only a comment are skipped, even before loadgame, though the
    // checksum covers them.
    if (!line.command) {
      continue;
    }
    const std::string_view word = command_word(lines[n]);
    if (!loaded) {
      // loadgame is checked but not stored, so whoever plays the recording has to call it, as
      // Runner::play does.
      if (word != "loadgame" || line.times != 1) {
        refuse("is not a recording this game can play: " + at +
               "a recording begins with loadgame, as the window does");
      }
      loaded = true;
      continue;
    }
    if (!handler_word(word)) {
      refuse("is not a recording this game can play: " + at + "'" + std::string(word) +
             "' has no place in a recording, which holds the window's handlers alone");
    }
    // RecordingPlayback takes the delay of the first line with std::get<Pass>, which would throw
    // for another command.
    if (recording.lines.empty() && !std::holds_alternative<Pass>(*line.command)) {
      refuse("is not a recording this game can play: " + at +
             "the handlers of a recording come in passes, and this one comes before the first");
    }
    // parse_line accepts "repeat 0", but the two players would disagree on it: Runner would skip
    // such a pass, while RecordingPlayback runs a pass line before it counts repeats.
    if (line.times < 1) {
      refuse("is not a recording this game can play: " + at +
             "a recording repeats a line once at least");
    }
    if (const auto* pass = std::get_if<Pass>(&*line.command)) {
      // times and delay_ms are at most 10^7 and 8.64 × 10^7, so the product fits.
      played_ms += line.times * pass->delay_ms;
      // Tested after every addition, so the sum stays within one line's product of the limit. The
      // limit is 31,622,400,000 ms, about 3.2 × 10^16 when next_pass turns it into nanoseconds,
      // which fits 64 bits.
      if (played_ms > max_recording_ms) {
        refuse("is not a recording this game can play: " + at +
               "its passes span more than a year, longer than any game");
      }
    }
    recording.lines.push_back(std::move(line));
  }
  // A recording with loadgame and no passes is accepted and has an empty list of lines.
  if (!loaded) {
    refuse(cut_short("it holds no game"));
  }
  return recording;
}

std::string read_recording_file(const std::string& path) {
  std::error_code ignored;
  // On Linux fopen can open a directory for reading and only the read fails, so it is asked about
  // first.
  if (std::filesystem::is_directory(path, ignored)) {
    refuse(std::string("cannot be read: ") + std::strerror(EISDIR));
  }
  // fopen need not set errno on failure; clearing it keeps an older error from being reported as
  // the reason.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    const int reason = errno;
    refuse(std::string("cannot be read: ") +
           (reason != 0 ? std::strerror(reason) : "it cannot be opened"));
  }
  std::string text;
  char block[65536];
  std::size_t got = 0;
  // Stops once the limit is passed, so a huge file costs at most one block more than the limit.
  while (text.size() <= max_recording_bytes &&
         (got = std::fread(block, 1, sizeof block, file)) > 0) {
    text.append(block, got);
  }
  // fread returns a short count both at the end and on an error, and ferror tells them apart. This
  // and errno are taken before fclose, which may change errno.
  const bool failed = std::ferror(file) != 0;
  const int reason = errno;
  std::fclose(file);
  if (failed) {
    refuse(std::string("cannot be read: ") + std::strerror(reason));
  }
  if (text.size() > max_recording_bytes) {
    text.resize(max_recording_bytes + 1); // enough for read_recording to say it is too large
  }
  return text;
}

std::optional<Difference> final_difference(const Recording& recording, const Record& replayed,
                                           std::int64_t draws) {
  const std::string line = dump_line(replayed);
  if (line == recording.final_record && draws == recording.draws) {
    return std::nullopt;
  }
  const auto recorded = read_dump_line(recording.final_record);
  const auto played = read_dump_line(line);
  if (recorded && played) {
    // The first differing pair gives the most useful message. If the draws alone differ, the loop
    // finds nothing.
    for (std::size_t i = 0; i < recorded->size() && i < played->size(); ++i) {
      if ((*recorded)[i] != (*played)[i]) {
        return Difference{(*played)[i].path, (*recorded)[i].text, (*played)[i].text};
      }
    }
  }
  // Reached when the texts differ but no pair of fields does, as when a dump cannot be read or one
  // has more fields.
  if (line != recording.final_record) {
    return Difference{"the record", recording.final_record, line};
  }
  return Difference{"draws", std::to_string(recording.draws), std::to_string(draws)};
}

std::string describe(const Difference& difference) {
  return "at '" + difference.field + "': recorded " + difference.recorded + ", replayed " +
         difference.replayed;
}

} // namespace quarnix::script
