// Windows only: a start-up error shown in a message box, for a player who started the program
// from Explorer and so sees no standard error.
#pragma once

#include <string_view>

namespace quarnix {

// Shows the message (UTF-8, one line) in a message box titled "Quarnix" and returns once the
// player has closed it.
void show_error_box(std::string_view message);

} // namespace quarnix
