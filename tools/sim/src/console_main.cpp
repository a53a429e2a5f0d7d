// Arguments and the script file; everything else is the runner's.
#include "quarnix/sim/console_main.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace quarnix::sim {

int console_main(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                 std::ostream& err, ScreenshotAction screenshot) {
  if (args.size() > 1) {
    err << "usage: quarnix-sim [SCRIPT]\n";
    return 2;
  }
  Runner runner(out, std::move(screenshot));
  if (args.empty()) {
    return run_script(runner, in, err);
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
  std::ifstream file(path);
  if (!file.is_open()) {
    const int reason = errno;
    err << "quarnix-sim: cannot open '" << path
        << "': " << (reason != 0 ? std::strerror(reason) : "cannot be read") << '\n';
    return 2;
  }
  return run_script(runner, file, err);
}

} // namespace quarnix::sim
