// Asks fontconfig which font file serves a face, and refuses a face it would only fake.
#pragma once

#include <string>

namespace quarnix {

// The file of the real bold italic face of "Arial" or of a face with the same metrics;
// throws FontError when fontconfig offers none, or only a regular face it would slant and
// embolden itself.
std::string match_label_font();

// The file of the desktop's sans-serif face; throws FontError when there is none.
std::string match_button_font();

// What to do when a face found cannot be opened, after "; " (empty when there is no advice).
std::string open_failure_advice(bool label);

} // namespace quarnix
