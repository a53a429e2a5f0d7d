// A window that cannot be opened or drawn into: one line with SDL's reason and what to do.
#pragma once

#include <stdexcept>

namespace quarnix {

// The message is one line, for the caller to print as "quarnix: <message>".
class WindowError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace quarnix
