// A recorded game: the console's lines of the window's handlers, with what a recording adds
// (its version line first, the passes' pace, the final record and a checksum at the end), read
// and checked whole before any of it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "quarnix/rules/record.hpp"
#include "quarnix/script/script_line.hpp"

namespace quarnix::script {

// The recording's own form: its lines and what they mean.
inline constexpr int recording_format = 1;
inline constexpr std::string_view recording_word = "quarnix-recording";
// Far more than any game reaches (a game of level 85 takes well under 1 MiB), few enough that a
// recording is read whole before it runs, in a browser's page too.
inline constexpr std::size_t max_recording_bytes = 64u << 20;
// The final record's line is the longest a recorder writes, about 4,500 bytes.
inline constexpr std::size_t max_recording_line = 16384;

// The first line of every recording this build writes: the format, the rules' fingerprint and
// the random source that the window's game starts from.
std::string recording_header();

// The lines that end a recording: the final record (the draws of the random source so far and
// the record's dump) and the end line with the checksum of every line before it.
std::string final_line(const Record& record, std::int64_t draws);
std::string end_line(std::string_view checksum_hex);

// Why a file is not a recording this build can play: a phrase that follows the file's name
// ("is cut short: ..."), one line, saying what to do.
class RecordingError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct Recording {
  // Every line with a command after the leading loadgame, which the window runs itself: the
  // first is a pass, and each pass runs until the next.
  std::vector<ScriptLine> lines;
  // The final record as the recording has it: its dump line and the random source's draws.
  std::string final_record;
  std::int64_t draws = 0;
};

// Whether text's first line is a recording's, for the console, which runs any other text as
// a plain script.
bool looks_like_recording(std::string_view text);

// Checks text whole and returns what it plays; throws RecordingError for a file that is too
// large, not text, not a recording, of another format, rules or random source, cut short,
// changed since it was written, or holding a line that a recording cannot hold.
Recording read_recording(std::string_view text);

// Reads at most one byte more than max_recording_bytes of a file, for read_recording; throws
// RecordingError "cannot be read: REASON" where the file cannot be opened or read.
std::string read_recording_file(const std::string& path);

// The first field in which the final record replayed differs from the recording's, or the
// draws where only they differ.
struct Difference {
  std::string field;
  std::string recorded;
  std::string replayed;
};
std::optional<Difference> final_difference(const Recording& recording, const Record& replayed,
                                           std::int64_t draws);
// "at 'score': recorded 57, replayed 56"
std::string describe(const Difference& difference);

} // namespace quarnix::script
