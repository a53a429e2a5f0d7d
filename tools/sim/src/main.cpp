// quarnix-sim: the headless script console.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "quarnix/sim/console_main.hpp"
#include "quarnix/window/draw/screenshot.hpp"

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes as on Linux: no "\r\n" written for "\n", and no Ctrl-Z byte read as the
  // end of the script.
  for (const int stream : {0, 1, 2}) {
    _setmode(stream, _O_BINARY);
  }
#endif
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // The window's own canvas draws the pictures, offscreen; this program links it, so that the
  // runner library stays free of SDL. The fonts are opened at the first screenshot line, and
  // a missing font is that line's error.
  quarnix::ScreenshotWriter writer;
  quarnix::script::ScreenshotAction screenshot = [&writer](const quarnix::Record& record,
                                                           const std::string& path) {
    return writer.save(record, path);
  };
  return quarnix::sim::console_main(args, std::cin, std::cout, std::cerr, std::move(screenshot));
}
