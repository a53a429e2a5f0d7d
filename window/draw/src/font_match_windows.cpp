// Font lookup on Windows, where there is no fontconfig: fixed file names in two folders.
#include <windows.h>

#include <array>
#include <string_view>
#include <system_error>
#include <vector>

#include "font_match.hpp"
#include "quarnix/window/draw/font_files_windows.hpp"
#include "quarnix/window/draw/fonts.hpp"

namespace quarnix {
namespace {

std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

bool present(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

// The system's file if it is there, else the shipped one.
std::string first_present(const FontFolders& folders, std::string_view system_name,
                          std::string_view shipped_name, std::string_view what) {
  const std::filesystem::path system = folders.system / system_name;
  const std::filesystem::path shipped = folders.program / shipped_name;
  if (!folders.system.empty() && present(system)) {
    return utf8(system);
  }
  if (present(shipped)) {
    return utf8(shipped);
  }
  throw FontError("no " + std::string(what) + " found: neither '" + utf8(system) + "' nor '" +
                  utf8(shipped) + "' is there; unpack the whole zip again, fonts folder included");
}

// A Windows API call that fills a buffer of wide characters and returns the length it wrote,
// or at least the buffer's size when the buffer was too small.
template <typename Fill> std::wstring wide_text(Fill fill) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = fill(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      return {};
    }
    if (length < buffer.size()) {
      return {buffer.data(), length};
    }
    buffer.resize(buffer.size() * 2);
  }
}

} // namespace

FontFolders windows_font_folders() {
  FontFolders folders;
  const std::wstring windows =
      wide_text([](wchar_t* text, DWORD size) { return GetWindowsDirectoryW(text, size); });
  if (!windows.empty()) {
    folders.system = std::filesystem::path(windows) / "Fonts";
  }
  const std::wstring program =
      wide_text([](wchar_t* text, DWORD size) { return GetModuleFileNameW(nullptr, text, size); });
  folders.program = std::filesystem::path(program).parent_path() / "fonts";
  return folders;
}

std::string label_font_file(const FontFolders& folders) {
  return first_present(folders, "arialbi.ttf", "LiberationSans-BoldItalic.ttf",
                       "bold italic \"Arial\" font");
}

std::string button_font_file(const FontFolders& folders) {
  return first_present(folders, "micross.ttf", "DejaVuSans.ttf", "interface font");
}

std::string match_label_font() { return label_font_file(windows_font_folders()); }

std::string match_button_font() { return button_font_file(windows_font_folders()); }

} // namespace quarnix
