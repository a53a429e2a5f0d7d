// Arguments, the script file, and recordings; everything else is the runner's.
#include "quarnix/sim/console_main.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "quarnix/script/record_json.hpp"
#include "quarnix/script/recording.hpp"

namespace quarnix::sim {
namespace {

// The recording whose first line has been read already: checked whole, then run, then its
// final record compared.
int play_recording(script::Runner& runner, const std::string& first, std::istream& rest,
                   const std::string& name, std::ostream& out, std::ostream& err) {
  std::string text = first + "\n";
  // One byte past the limit is enough to know that it is too large.
  std::istreambuf_iterator<char> at(rest), end;
  for (; at != end && text.size() <= script::max_recording_bytes; ++at) {
    text += *at;
  }
  script::Recording recording;
  try {
    recording = script::read_recording(text);
  } catch (const script::RecordingError& error) {
    err << "quarnix-sim: " << name << " " << error.what() << "\n";
    return 2;
  }
  const auto difference = runner.play(recording);
  out << script::dump_line(runner.game().record) << "\n";
  out.flush();
  if (difference) {
    err << "quarnix-sim: the final record differs from the recording's "
        << script::describe(*difference) << "\n";
    return differs_status;
  }
  return 0;
}

int run(script::Runner& runner, std::istream& in, const std::string& name, std::ostream& out,
        std::ostream& err) {
  std::string first;
  if (!std::getline(in, first)) {
    return 0;
  }
  if (script::looks_like_recording(first)) {
    return play_recording(runner, first, in, name, out, err);
  }
  if (const std::string error = runner.run_line(first); !error.empty()) {
    runner.flush();
    err << "quarnix-sim: line 1: " << error << '\n';
    return 2;
  }
  return script::run_script(runner, in, err, 1);
}

} // namespace

int console_main(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                 std::ostream& err, script::ScreenshotAction screenshot) {
  if (args.size() > 1) {
    err << "usage: quarnix-sim [SCRIPT]\n";
    return 2;
  }
  script::Runner runner(out, std::move(screenshot));
  if (args.empty()) {
    return run(runner, in, "the recording on standard input", out, err);
  }
  const std::string path(args[0]);
  // A directory opens as a stream but fails on the first read, which would look like an
  // empty script.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    err << "quarnix-sim: cannot open '" << path << "': " << std::strerror(EISDIR) << '\n';
    return 2;
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    const int reason = errno;
    err << "quarnix-sim: cannot open '" << path
        << "': " << (reason != 0 ? std::strerror(reason) : "cannot be read") << '\n';
    return 2;
  }
  return run(runner, file, "'" + path + "'", out, err);
}

} // namespace quarnix::sim
