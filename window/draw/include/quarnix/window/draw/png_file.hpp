// Writes a plain pixel buffer as a PNG file, with errors as one readable line.
#pragma once

#include <cstdint>
#include <string>

namespace quarnix {

// pixels are 0x00RRGGBB (the top byte is ignored), rows pitch_bytes apart. Returns "" when the
// file was written, otherwise "cannot write 'PATH': REASON".
std::string write_png(const std::uint32_t* pixels, int width, int height, int pitch_bytes,
                      const std::string& path);

} // namespace quarnix
