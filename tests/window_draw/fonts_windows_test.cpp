// The Windows build's faces: the system's own files first, the shipped ones beside the program
// next, and one line naming both when neither is there.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "private_temp.hpp"
#include "quarnix/window/draw/font_files_windows.hpp"
#include "quarnix/window/draw/fonts.hpp"

namespace quarnix::testing {
namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// A system fonts folder and a program's fonts folder of our own, holding the files named.
class FontFoldersTest : public ::testing::Test {
protected:
  // A name beyond the ANSI code page's reach, as a player's download folder may have; one for
  // each test and each test process, since tests run side by side.
  const fs::path root =
      fs::path(private_temp_path("quarnix-fonts").u8string() + u8"-\u00e9\u4e00-" +
               std::u8string(reinterpret_cast<const char8_t*>(
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())));
  FontFolders folders{root / "Windows" / "Fonts", root / "Game" / "fonts"};

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(folders.system);
    fs::create_directories(folders.program);
  }
  void TearDown() override { fs::remove_all(root); }

  void put(const fs::path& file) { std::ofstream(file) << "face"; }
};

TEST_F(FontFoldersTest, TheSystemsOwnFilesComeFirstAndTheShippedOnesServeWithoutThem) {
  put(folders.program / "LiberationSans-BoldItalic.ttf");
  put(folders.program / "DejaVuSans.ttf");
  EXPECT_EQ(label_font_file(folders), utf8(folders.program / "LiberationSans-BoldItalic.ttf"));
  EXPECT_EQ(button_font_file(folders), utf8(folders.program / "DejaVuSans.ttf"));

  put(folders.system / "arialbi.ttf");
  put(folders.system / "micross.ttf");
  EXPECT_EQ(label_font_file(folders), utf8(folders.system / "arialbi.ttf"));
  EXPECT_EQ(button_font_file(folders), utf8(folders.system / "micross.ttf"));

  // Arial's regular face is no bold italic, and a folder of that name no font.
  fs::remove(folders.system / "arialbi.ttf");
  put(folders.system / "arial.ttf");
  fs::create_directory(folders.system / "arialbi.ttf");
  EXPECT_EQ(label_font_file(folders), utf8(folders.program / "LiberationSans-BoldItalic.ttf"));

  // No system folder known at all.
  EXPECT_EQ(label_font_file({{}, folders.program}),
            utf8(folders.program / "LiberationSans-BoldItalic.ttf"));
}

TEST_F(FontFoldersTest, WithNeitherFileTheErrorNamesBothAndWhatToDo) {
  const std::string label = utf8(folders.system / "arialbi.ttf");
  const std::string shipped = utf8(folders.program / "LiberationSans-BoldItalic.ttf");
  try {
    label_font_file(folders);
    FAIL() << "no error";
  } catch (const FontError& error) {
    EXPECT_EQ(std::string(error.what()),
              "no bold italic \"Arial\" font found: neither '" + label + "' nor '" + shipped +
                  "' is there; unpack the whole zip again, fonts folder included");
  }
  EXPECT_THROW(button_font_file(folders), FontError);
}

TEST_F(FontFoldersTest, AShippedFaceOpensFromAFolderWhoseNameIsNotInTheCodePage) {
  const FontFolders beside = windows_font_folders();
  fs::copy_file(beside.program / "LiberationSans-BoldItalic.ttf",
                folders.program / "LiberationSans-BoldItalic.ttf");
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(label_font_file(folders).c_str(), 16);
  EXPECT_NE(font, nullptr) << TTF_GetError();
  if (font != nullptr) {
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

TEST(FontFolders, AreTheSystemsFontsFolderAndTheOneBesideTheProgram) {
  const FontFolders folders = windows_font_folders();
  EXPECT_EQ(folders.system.filename(), "Fonts");
  EXPECT_TRUE(fs::is_directory(folders.system.parent_path())) << utf8(folders.system);
  // The build puts the shipped faces beside its programs, as the zip does.
  EXPECT_TRUE(fs::is_regular_file(folders.program / "DejaVuSans.ttf")) << utf8(folders.program);
  EXPECT_EQ(folders.program.filename(), "fonts");
}

} // namespace
} // namespace quarnix::testing
