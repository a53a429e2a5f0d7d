// Font lookup in the browser build, where there is no fontconfig: the files the Linux build's
// fontconfig finds on Debian, so that both draw the same glyphs.
#include <string_view>
#include <system_error>

#include "font_match.hpp"
#include "quarnix/window/draw/font_files_web.hpp"
#include "quarnix/window/draw/fonts.hpp"

namespace quarnix {
namespace {

std::string present_file(const std::filesystem::path& root, std::string_view path,
                         std::string_view what, std::string_view package) {
  const std::filesystem::path file = root / std::filesystem::path(path).relative_path();
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    throw FontError("no " + std::string(what) + " found: '" + file.string() +
                    "' is not there; install the Debian package " + std::string(package));
  }
  return file.string();
}

} // namespace

std::string label_font_file(const std::filesystem::path& root) {
  return present_file(root, "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
                      "bold italic \"Arial\" or metric-compatible font", "fonts-liberation2");
}

std::string button_font_file(const std::filesystem::path& root) {
  return present_file(root, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                      "sans-serif interface font", "fonts-dejavu-core");
}

std::string match_label_font() { return label_font_file("/"); }

std::string match_button_font() { return button_font_file("/"); }

} // namespace quarnix
