// The game's program: everything it does is in run_program.
#include <SDL_main.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "program.hpp"

#ifdef _WIN32
#include <sstream>

#include "error_box.hpp"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
#ifdef _WIN32
  // The error line goes to standard error as everywhere, then into a message box: a player who
  // double-clicked the program has no standard error to read.
  std::ostringstream errors;
  const int status = quarnix::run_program(args, std::cout, errors);
  std::string line = errors.str();
  std::cerr << line << std::flush;
  if (!line.empty()) {
    if (line.back() == '\n') {
      line.pop_back();
    }
    quarnix::show_error_box(line);
  }
  return status;
#else
  return quarnix::run_program(args, std::cout, std::cerr);
#endif
}
