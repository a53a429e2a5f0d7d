// The browser build's faces: Debian's files at Debian's paths below a root, and one line naming
// the missing file and its package.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "quarnix/window/draw/font_files_web.hpp"
#include "quarnix/window/draw/fonts.hpp"

namespace quarnix::testing {
namespace {

namespace fs = std::filesystem;

const std::string label_path = "usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf";
const std::string debian13_label_path =
    "usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf";
const std::string button_path = "usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A root of our own in the build tree, one for each test.
class WebFontsTest : public ::testing::Test {
protected:
  const fs::path root = fs::path(QUARNIX_TEST_FOLDER) /
                        ::testing::UnitTest::GetInstance()->current_test_info()->name();

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  void put(const std::string& path) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << "face";
  }

  static std::string error_of(std::string (*find)(const fs::path&), const fs::path& where) {
    try {
      find(where);
    } catch (const FontError& error) {
      return error.what();
    }
    return "no error";
  }
};

TEST_F(WebFontsTest, TheFacesAreDebiansFilesBelowTheRoot) {
  put(label_path);
  put(button_path);
  EXPECT_EQ(label_font_file(root), (root / label_path).string());
  EXPECT_EQ(button_font_file(root), (root / button_path).string());
  // Under node the root is the machine's own, where the Linux build finds the same files.
  const std::string machine_label =
      "/" + (fs::exists("/" + label_path) ? label_path : debian13_label_path);
  EXPECT_EQ(label_font_file("/"), machine_label);
  EXPECT_EQ(button_font_file("/"), "/" + button_path);
  const Fonts fonts;
  EXPECT_EQ(fonts.file(FontFace::label16), machine_label);
  EXPECT_EQ(fonts.file(FontFace::button), "/" + button_path);
}

// Debian 13 keeps Liberation 2 in liberation/, Debian 12 in liberation2/ (its liberation/ holds
// the older faces): liberation/ serves only where liberation2/ has no face.
TEST_F(WebFontsTest, TheLabelFaceIsDebian12sOrElseDebian13s) {
  put(debian13_label_path);
  EXPECT_EQ(label_font_file(root), (root / debian13_label_path).string());
  put(label_path);
  EXPECT_EQ(label_font_file(root), (root / label_path).string());
}

TEST_F(WebFontsTest, AMissingFaceIsOneLineNamingTheFileAndItsPackage) {
  EXPECT_EQ(error_of(label_font_file, root),
            "no bold italic \"Arial\" or metric-compatible font found: '" +
                (root / label_path).string() +
                "' is not there; install the Debian package fonts-liberation2");
  EXPECT_EQ(error_of(button_font_file, root),
            "no sans-serif interface font found: '" + (root / button_path).string() +
                "' is not there; install the Debian package fonts-dejavu-core");
  // A folder of the face's name is no face.
  fs::create_directories(root / label_path);
  EXPECT_NE(error_of(label_font_file, root), "no error");
}

} // namespace
} // namespace quarnix::testing
