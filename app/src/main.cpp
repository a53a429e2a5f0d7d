// The game's program: everything it does is in runprogram.
#include <SDL_main.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "program.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quarnix::runprogram(args, std::cout, std::cerr);
}
