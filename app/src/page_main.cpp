// The game's page program: the game from its first screen, or as the page's address asks, a
// recording beside the page replayed or the game recorded.
#include <iostream>

#include "page_program.hpp"

int main() { return quarnix::run_page_program(std::cerr); }
