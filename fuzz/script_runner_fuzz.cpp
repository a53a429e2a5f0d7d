// libFuzzer entry for the console: any bytes as a script, read line by line as the console reads
// a file. Besides crashes and sanitizer reports it checks that a refused line changes nothing
// and that its message is one line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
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
