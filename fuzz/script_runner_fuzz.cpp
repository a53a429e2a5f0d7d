// libFuzzer entry for the console: any bytes as a script, read line by line as the console reads
// a file, or as a recording where its first line is one. Besides crashes and sanitizer reports
// it checks that a refused line changes nothing and that its message is one line; that a
// recording refused is refused in one line, and one taken runs to its final record's check.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "quarnix/script/checksum.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/script/script_runner.hpp"
#include "script_budget.hpp"

namespace {

using quarnix::Record;
using quarnix::script::Runner;

// Writes nothing: a path containing "fail" is refused as an unwritable file would be, so both
// outcomes of a screenshot line are reached without touching the disk.
std::string fake_screenshot(const Record&, const std::string& path) {
  if (path.find("fail") != std::string::npos) {
    return "cannot write '" + path + "': refused by the fuzz harness";
  }
  return {};
}

struct Snapshot {
  Record record;
  std::int64_t draws;
  std::size_t queued;
  std::size_t printed;
  bool operator==(const Snapshot&) const = default;
};

// How much was printed is where the stream writes next (emscripten's libc++ has no view() to
// measure it by).
Snapshot snapshot(const Runner& runner, std::ostringstream& out) {
  return {runner.game().record, runner.random().draws(), runner.random().queued(),
          static_cast<std::size_t>(out.tellp())};
}

[[noreturn]] void fault(const char* what, std::string_view line, std::string_view detail) {
  std::fprintf(stderr, "script runner fault: %s\n  line: %.*s\n  detail: %.*s\n", what,
               static_cast<int>(line.size()), line.data(), static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// Every other recording that ends in an end line has its checksum made right for the lines it
// now has, so that the checks behind the checksum are reached too.
std::string resealed(std::string_view script) {
  std::string text(script);
  const std::size_t end = text.rfind("\nend ");
  if (end == std::string::npos || text.size() % 2 != 0) {
    return text;
  }
  text.resize(end + 1);
  quarnix::script::Checksum checksum;
  checksum.add(text);
  return text + "end " + checksum.hex() + "\n";
}

int play_recording(std::string_view script) {
  const std::string text = resealed(script);
  quarnix::script::Recording recording;
  try {
    recording = quarnix::script::read_recording(text);
  } catch (const quarnix::script::RecordingError& error) {
    const std::string message = error.what();
    if (message.empty() || message.find('\n') != std::string::npos) {
      fault("a recording's refusal is not one line", text.substr(0, 200), message);
    }
    return 0;
  }
  std::int64_t cost = 0;
  for (const quarnix::script::ScriptLine& line : recording.lines) {
    cost += quarnix::fuzz::line_cost(line);
  }
  if (cost > quarnix::fuzz::script_budget) {
    return -1; // legal but slow
  }
  std::ostringstream out;
  Runner runner(out, fake_screenshot);
  if (const auto difference = runner.play(recording)) {
    const std::string said = quarnix::script::describe(*difference);
    if (said.find('\n') != std::string::npos) {
      fault("a difference is not said in one line", text.substr(0, 200), said);
    }
  }
  return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  if (quarnix::script::looks_like_recording(script)) {
    return play_recording(script);
  }
  if (quarnix::fuzz::script_cost(script) > quarnix::fuzz::script_budget) {
    return -1; // legal but slow: not a finding, and not worth keeping in the corpus
  }

  std::ostringstream out;
  Runner runner(out, fake_screenshot);
  std::istringstream lines{std::string(script)};
  std::string line;
  while (std::getline(lines, line)) {
    const Snapshot before = snapshot(runner, out);
    const std::string error = runner.run_line(line);
    if (error.empty()) {
      continue;
    }
    if (error.find('\n') != std::string::npos) {
      fault("message spans lines", line, error);
    }
    if (!(snapshot(runner, out) == before)) {
      fault("a refused line changed the state", line, error);
    }
    break; // the console stops at the first refused line
  }

  return 0;
}
