// The game's page program: the game from its first screen.
#include <iostream>

#include "page_program.hpp"

int main() { return quarnix::run_page({}, std::cerr); }
