// A fontconfig set-up of its own for a test process: only the font files the test names.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "private_temp.hpp"

namespace quarnix::testing {

// Writes a configuration that knows only files (linked into a fresh folder) and the system's
// usual rules (aliases, synthetic styles), and points FONTCONFIG_FILE at it. Call it before
// anything in the process has asked fontconfig for a font.
inline void only_fonts(const std::vector<std::string>& files) {
  namespace fs = std::filesystem;
  const fs::path root = private_temp_path(
      "quarnix-fonts-" +
      std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()));
  // Fontconfig reads the folder for as long as the process runs: it goes when the process ends.
  static struct Folders {
    std::vector<fs::path> made;
    ~Folders() {
      for (const fs::path& folder : made) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
      }
    }
  } folders;
  folders.made.push_back(root);
  fs::remove_all(root);
  fs::create_directories(root / "fonts");
  for (const std::string& file : files) {
    fs::create_symlink(file, root / "fonts" / fs::path(file).filename());
  }
  std::ofstream conf(root / "fonts.conf");
  conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
       << "  <dir>" << (root / "fonts").string() << "</dir>\n"
       << "  <cachedir>" << (root / "cache").string() << "</cachedir>\n"
       << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
  conf.close();
  setenv("FONTCONFIG_FILE", (root / "fonts.conf").c_str(), 1);
}

} // namespace quarnix::testing
