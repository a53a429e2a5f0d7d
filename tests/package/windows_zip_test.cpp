// The zip for Windows as a player gets it: what it holds, that its program needs nothing beside
// it but Windows's own libraries and its fonts, and that, unpacked into a folder of any name, it
// plays under Wine as the Linux program does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "child_process.hpp"
#include "wine_window.hpp"

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string zip_file = QUARNIX_WINDOWS_ZIP;
const std::string top = "quarnix-" QUARNIX_VERSION "-win64/";

// Why the zip cannot be looked at, or empty. The folder was named to this build, so a zip
// missing there is a failure; a missing tool is one to install.
std::string unzip_missing() {
  return on_path("unzip") ? "" : "unzip is not installed (./test installs it)";
}

bool zip_there() {
  if (fs::exists(zip_file)) {
    return true;
  }
  ADD_FAILURE() << zip_file << " does not exist: run ./package windows (./test does)";
  return false;
}

std::set<std::string> lines(const std::string& text) {
  std::set<std::string> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    all.insert(line);
  }
  return all;
}

// The zip unpacked into a folder whose name has blanks and a letter beyond ASCII, removed after.
class Unpacked {
public:
  Unpacked() {
    char folder[] = "/tmp/quarnix-zip-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      throw std::runtime_error("cannot make a folder to unpack into");
    }
    root_ = folder;
    where_ = root_ / "Pelit ja ty\xc3\xb6t";
    fs::create_directories(where_);
    const Outcome unzip = run_program({"unzip", "-q", zip_file, "-d", where_.string()});
    if (unzip.status != 0) {
      throw std::runtime_error("unzip failed: " + unzip.err);
    }
  }
  ~Unpacked() { fs::remove_all(root_); }
  Unpacked(const Unpacked&) = delete;
  Unpacked& operator=(const Unpacked&) = delete;

  fs::path operator/(const std::string& name) const { return where_ / (top + name); }

private:
  fs::path root_, where_;
};

class WindowsZip : public WineWindow {
protected:
  void SetUp() override {
    needs(unzip_missing());
    if (!IsSkipped() && !HasFatalFailure()) {
      ASSERT_TRUE(zip_there());
      RealWindow::SetUp();
      needs_program(zip_file);
    }
  }
};

TEST(WindowsZipContents, AreTheProgramItsFontsTheLicencesAndAReadme) {
  RealWindow::needs(unzip_missing());
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFailure() || !zip_there()) {
    return;
  }
  const Outcome list = run_program({"unzip", "-Z1", zip_file});
  ASSERT_EQ(list.status, 0) << list.err;
  std::set<std::string> wanted;
  for (const char* name :
       {"quarnix.exe", "README.txt", "fonts/LiberationSans-BoldItalic.ttf", "fonts/DejaVuSans.ttf",
        "licenses/Quarnix.txt", "licenses/SDL2.txt", "licenses/SDL2_ttf.txt",
        "licenses/SDL2_image.txt", "licenses/stb_image.txt", "licenses/FreeType.txt",
        "licenses/HarfBuzz.txt", "licenses/Liberation-fonts.txt", "licenses/DejaVu-fonts.txt",
        "licenses/MinGW-w64-runtime.txt"}) {
    wanted.insert(top + name);
  }
  EXPECT_EQ(lines(list.out), wanted);

  const Unpacked unpacked;
  // The licence of each part names it; the README its version, in lines Notepad shows as such.
  const std::pair<const char*, const char*> licences[] = {
      {"Quarnix.txt", "MIT License"},
      {"SDL2.txt", "Sam Lantinga"},
      {"FreeType.txt", "The FreeType Project LICENSE"},
      {"HarfBuzz.txt", "HarfBuzz is licensed under the so-called \"Old MIT\" license"},
      {"Liberation-fonts.txt", "SIL OPEN FONT LICENSE Version 1.1"},
      {"DejaVu-fonts.txt", "Bitstream"},
      {"stb_image.txt", "MIT License"}};
  for (const auto& [file, mark] : licences) {
    std::ifstream in(unpacked / ("licenses/" + std::string(file)));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(mark), std::string::npos) << file;
  }
  std::ifstream readme(unpacked / "README.txt");
  std::string first;
  std::getline(readme, first);
  EXPECT_EQ(first, "Quarnix " QUARNIX_VERSION " for Windows\r");
}

// Windows's own libraries only: SDL, its companions, the C++ runtime and winpthread are all
// built in, so nothing can be missing beside it or be picked up from elsewhere on the PATH.
TEST(WindowsZipContents, TheProgramNeedsNoLibraryBesideIt) {
  RealWindow::needs(unzip_missing());
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFailure() || !zip_there()) {
    return;
  }
  const Unpacked unpacked;
  const Outcome dump =
      run_program({"x86_64-w64-mingw32-objdump", "-p", (unpacked / "quarnix.exe").string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const std::set<std::string> windows = {
      "ADVAPI32.dll", "GDI32.dll",    "IMM32.dll",   "KERNEL32.dll", "msvcrt.dll",  "ole32.dll",
      "OLEAUT32.dll", "SETUPAPI.dll", "SHELL32.dll", "USER32.dll",   "VERSION.dll", "WINMM.dll"};
  std::istringstream in(dump.out);
  int dlls = 0;
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("DLL Name: ");
    if (at != std::string::npos) {
      ++dlls;
      EXPECT_TRUE(windows.count(line.substr(at + 10)) == 1) << line.substr(at + 10);
    }
  }
  EXPECT_GT(dlls, 0) << "objdump listed no imports at all";
  EXPECT_NE(dump.out.find("Subsystem\t\t00000002\t(Windows GUI)"), std::string::npos)
      << "not a program of the Windows desktop: a console window would open with it";
}

TEST_F(WindowsZip, UnpackedIntoAnyFolderItPlays) {
  const Unpacked unpacked;
  const std::string program = (unpacked / "quarnix.exe").string();
  launch_exe(program);
  pointer_to(100, 400);
  EXPECT_TRUE(
      seen([](const Image& p) { return differs(p, 0, 0, start_screen(), 0, 0, 697, 608).empty(); },
           "the start screen, drawn with the fonts beside the program"));
  pointer_to(348, 300);
  click();
  EXPECT_TRUE(seen([](const Image& p) { return ship_at(p, 328).empty(); }, "the ship at 328"));
}

TEST_F(WindowsZip, TheProgramSaysItsVersion) {
  const Unpacked unpacked;
  start_exe((unpacked / "quarnix.exe").string(), {"--version"});
  const auto outcome = game->wait(start_limit);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->status, 0);
  EXPECT_EQ(outcome->out, "quarnix " QUARNIX_VERSION "\r\n"); // a Windows text line
  EXPECT_EQ(outcome->err, "");
}

} // namespace
} // namespace quarnix::testing
