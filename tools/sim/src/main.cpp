// quarnix-sim: the headless script console.
#include <iostream>
#include <string_view>
#include <vector>

#include "quarnix/sim/console_main.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // The canvas that draws the record does not exist yet; when it does, its offscreen PNG
  // writer is handed in here, and until then every screenshot line reports that it is missing.
  quarnix::sim::ScreenshotAction screenshot;
  return quarnix::sim::consolemain(args, std::cin, std::cout, std::cerr, std::move(screenshot));
}
