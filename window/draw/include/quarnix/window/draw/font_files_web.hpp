// Where the browser build finds its two faces: Debian's own files, at the paths they have on
// Debian, below a root (the machine's under node; the page's own files in a browser).
#pragma once

#include <filesystem>
#include <string>

namespace quarnix {

// The label face, Liberation Sans Bold Italic (the one fontconfig finds for "Arial" bold italic
// on Debian); throws FontError naming the file and its package when it is not there.
std::string label_font_file(const std::filesystem::path& root);

// The buttons' face, DejaVu Sans (fontconfig's sans-serif on Debian); throws FontError likewise.
std::string button_font_file(const std::filesystem::path& root);

} // namespace quarnix
