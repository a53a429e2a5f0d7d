// Where the Windows build looks for its two faces: the system's fonts folder, then the fonts
// shipped beside the program.
#pragma once

#include <filesystem>
#include <string>

namespace quarnix {

struct FontFolders {
  std::filesystem::path system;  // %WINDIR%\Fonts
  std::filesystem::path program; // the fonts folder beside the program
};

// The system's fonts folder and the one beside the running program.
FontFolders windows_font_folders();

// The label face: Arial's own bold italic file from the system, else the metric-compatible
// Liberation Sans Bold Italic shipped with the program; throws FontError naming both when
// neither is there. The path is UTF-8, as SDL takes file names on Windows.
std::string label_font_file(const FontFolders& folders);

// The buttons' face: the system's Microsoft Sans Serif (the TrueType form of the classic
// interface font), else DejaVu Sans shipped with the program; throws FontError likewise.
std::string button_font_file(const FontFolders& folders);

} // namespace quarnix
