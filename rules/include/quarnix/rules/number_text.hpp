// The caption text of a number label.
#pragma once

#include <cstdint>
#include <string>

namespace quarnix {

// " 85" for zero and above, "-3" below: a blank stands where the sign would be.
std::string numbertext(std::int16_t n);

} // namespace quarnix
