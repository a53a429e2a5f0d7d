// Font lookup in the browser build, where there is no fontconfig: the files the Linux build's
// fontconfig finds on Debian, so that both draw the same glyphs.
#include <emscripten.h>

#include <string_view>
#include <system_error>

#include "font_match.hpp"
#include "quarnix/window/draw/font_files_web.hpp"
#include "quarnix/window/draw/fonts.hpp"

namespace quarnix {
namespace {

// In a page the faces come in its quarnix.data, at their Debian paths (app/web/page.cmake);
// under node they are the machine's own, from Debian's packages.
bool in_a_page() {
  return EM_ASM_INT({ return typeof window != 'undefined' ? 1 : 0; }) != 0;
}

constexpr std::string_view page_advice = "put the page's files in place again and reload the page";

std::string present_file(const std::filesystem::path& root, std::string_view path,
                         std::string_view what, std::string_view package) {
  const std::filesystem::path file = root / std::filesystem::path(path).relative_path();
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    throw FontError("no " + std::string(what) + " found: '" + file.string() +
                    (in_a_page()
                         ? "' is not in the page's quarnix.data; " + std::string(page_advice)
                         : "' is not there; install the Debian package " + std::string(package)));
  }
  return file.string();
}

} // namespace

// Liberation 2 is in liberation2/ on Debian 12 (whose liberation/ holds the older 1.x faces of
// another package) and in liberation/ on Debian 13: the face of the first that has it.
std::string label_font_file(const std::filesystem::path& root) {
  constexpr std::string_view debian13 =
      "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf";
  constexpr std::string_view debian12 =
      "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf";
  std::error_code ignored;
  const bool only_debian13 = !std::filesystem::is_regular_file(
                                 root / std::filesystem::path(debian12).relative_path(), ignored) &&
                             std::filesystem::is_regular_file(
                                 root / std::filesystem::path(debian13).relative_path(), ignored);
  return present_file(root, only_debian13 ? debian13 : debian12,
                      "bold italic \"Arial\" or metric-compatible font", "fonts-liberation2");
}

std::string button_font_file(const std::filesystem::path& root) {
  return present_file(root, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                      "sans-serif interface font", "fonts-dejavu-core");
}

std::string match_label_font() { return label_font_file("/"); }

std::string match_button_font() { return button_font_file("/"); }

std::string open_failure_advice(bool label) {
  if (in_a_page()) {
    return std::string(page_advice);
  }
  return label ? "reinstall the Debian package fonts-liberation2" : "";
}

} // namespace quarnix
