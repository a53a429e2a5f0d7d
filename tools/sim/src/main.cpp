// quarnix-sim: the headless script console.
#include <iostream>
#include <string_view>
#include <vector>

#include "quarnix/sim/console_main.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // The window's offscreen drawing is not built yet. Once its library exists, this program
  // (not the runner library, which stays free of SDL) links it and hands in
  //   [&writer](const Record& r, const std::string& path) { return writer.save(r, path); }
  // with a quarnix::ScreenshotWriter writer from quarnix/window/screenshot.hpp. Until then
  // every screenshot line is refused as not available.
  quarnix::sim::ScreenshotAction screenshot;
  return quarnix::sim::consolemain(args, std::cin, std::cout, std::cerr, std::move(screenshot));
}
