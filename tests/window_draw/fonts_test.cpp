// The faces: the real bold italic label face at three sizes, and a clear error without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/draw/screenshot.hpp"
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include "font_config.hpp"
#endif

namespace quarnix::testing {
namespace {

// The rows that are mostly covered, first and last.
std::pair<int, int> inked_rows(const TextImage& image) {
  int first = -1;
  int last = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) > 127) {
        first = first < 0 ? y : first;
        last = y;
      }
    }
  }
  return {first, last};
}

TEST(Fonts, TheLabelFaceIsTheRealBoldItalicAtSixteenNineteenAndThirtyTwoPixels) {
  const Fonts fonts;
  const std::string& file = fonts.file(FontFace::label16);
  // Liberation's and Arial's own names for the face's file.
  EXPECT_TRUE(file.find("BoldItalic") != std::string::npos ||
              file.find("arialbi") != std::string::npos)
      << file;
  EXPECT_EQ(fonts.file(FontFace::label19), file);
  EXPECT_EQ(fonts.file(FontFace::label32), file);
  EXPECT_FALSE(fonts.file(FontFace::button).empty());
  // Arial's capitals stand 0.716 of the em: 11.5, 13.6 and 22.9 pixels.
  struct Size {
    FontFace face;
    int cap;
  };
  for (const Size s : {Size{FontFace::label16, 11}, Size{FontFace::label19, 13},
                       Size{FontFace::label32, 22}, Size{FontFace::button, 8}}) {
    const auto [top, bottom] = inked_rows(fonts.render(s.face, "H"));
    EXPECT_NEAR(bottom - top + 1, s.cap, 1) << static_cast<int>(s.face);
    // The H stands on the baseline, which lies ascent rows below the image's top.
    EXPECT_EQ(bottom + 1, fonts.render(s.face, "H").baseline) << static_cast<int>(s.face);
  }
  EXPECT_EQ(label_face(19), FontFace::label19);
  EXPECT_THROW(label_face(12), std::invalid_argument);
}

TEST(Fonts, TextIsRenderedAsCoverageOneLineHigh) {
  const Fonts fonts;
  const TextImage empty = fonts.render(FontFace::label16, "");
  EXPECT_EQ(empty.width, 0);
  const TextImage text = fonts.render(FontFace::label16, "Hi-Score:");
  EXPECT_EQ(text.height, empty.height);
  EXPECT_NEAR(text.width, fonts.text_width(FontFace::label16, "Hi-Score:"), 2);
  EXPECT_GT(fonts.text_width(FontFace::label16, " 0"), fonts.text_width(FontFace::label16, "0"))
      << "a blank is drawn like any other character";
}

// What fontconfig offers; the Windows build looks in fixed folders (fonts_windows_test.cpp), the
// browser build at fixed paths (fonts_web_test.cpp).
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
constexpr const char* dejavu = "/usr/share/fonts/truetype/dejavu/";

// Opens the fonts in a process that knows only the given files, and ends it with status 3 and
// the message on stderr when they cannot be opened, 0 when they can.
[[noreturn]] void open_only(const std::vector<std::string>& files) {
  only_fonts(files);
  try {
    const Fonts fonts;
  } catch (const FontError& error) {
    std::fprintf(stderr, "quarnix: %s\n", error.what());
    std::exit(3);
  }
  std::exit(0);
}

// The folder of the Liberation 2 fonts: liberation2/ on Debian 12 (whose liberation/ holds the
// older 1.x fonts of another package), liberation/ on Debian 13.
std::string liberation_folder() {
  for (const char* folder :
       {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"}) {
    if (std::filesystem::exists(std::string(folder) + "LiberationSans-BoldItalic.ttf")) {
      return folder;
    }
  }
  return "/usr/share/fonts/truetype/liberation2/"; // in neither: the cases that need it fail
}

constexpr const char* label_missing =
    "quarnix: no bold italic \"Arial\" or metric-compatible font found; install the Debian "
    "package fonts-liberation2\n";

TEST(FontsDeathTest, WithoutTheBoldItalicFaceTheErrorNamesItAndItsPackage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The message has none of the characters that a death test's pattern treats specially.
  const std::string message = label_missing;
  // No fonts at all.
  EXPECT_EXIT(open_only({}), ::testing::ExitedWithCode(3), message);
  // Only the regular face, which fontconfig would slant and embolden: refused, not faked.
  EXPECT_EXIT(open_only({liberation_folder() + "LiberationSans-Regular.ttf"}),
              ::testing::ExitedWithCode(3), message);
  // A real bold oblique face, but one whose wider letters would not fit the labels.
  EXPECT_EXIT(open_only({std::string(dejavu) + "DejaVuSans-BoldOblique.ttf"}),
              ::testing::ExitedWithCode(3), message);
  // The face itself is enough, for the buttons too.
  EXPECT_EXIT(open_only({liberation_folder() + "LiberationSans-BoldItalic.ttf"}),
              ::testing::ExitedWithCode(0), "");
}

TEST(FontsDeathTest, AScreenshotWithoutFontsReportsTheMissingFont) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto shoot = [] {
    only_fonts({});
    const std::string error = save_screenshot(Record{}, "/tmp/quarnix-never-written.png");
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(error.empty() ? 0 : 3);
  };
  EXPECT_EXIT(shoot(), ::testing::ExitedWithCode(3),
              "^no bold italic .Arial. or metric-compatible font found; install the Debian "
              "package fonts-liberation2\n$");
}
#endif

} // namespace
} // namespace quarnix::testing
