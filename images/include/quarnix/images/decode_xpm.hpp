// Turns XPM text held in memory into an Image.
#pragma once

#include "quarnix/images/image.hpp"

namespace quarnix {

// xpm is the usual array of strings: values line, colour lines, pixel rows. SDL_image trusts the
// values line for the number of rows and every pixel character to have a colour line, so the text
// must be whole. Throws std::runtime_error with SDL_image's message when it does not decode.
Image decode_xpm(const char* const* xpm);

} // namespace quarnix
