// What `cmake --install` puts where a desktop looks: the program, its entry and its icons.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "child_process.hpp"
#include "quarnix/images/images.hpp"

namespace quarnix::testing {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool hasline(const std::string& text, const std::string& line) {
  std::istringstream lines(text);
  std::string l;
  while (std::getline(lines, l)) {
    if (l == line) {
      return true;
    }
  }
  return false;
}

TEST(Install, PutsTheProgramItsDesktopEntryAndItsIconsInTheHicolorTheme) {
  char folder[] = "/tmp/quarnix-install-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string prefix = folder;
  const Outcome done =
      runprogram({QUARNIX_CMAKE, "--install", QUARNIX_BUILD_DIR, "--prefix", prefix});
  ASSERT_EQ(done.status, 0) << done.out << done.err;

  struct stat program {};
  ASSERT_EQ(stat((prefix + "/bin/quarnix").c_str(), &program), 0);
  EXPECT_TRUE(program.st_mode & S_IXUSR);

  const std::string entry = slurp(prefix + "/share/applications/quarnix.desktop");
  for (const char* line : {"[Desktop Entry]", "Type=Application", "Name=Quarnix", "Exec=quarnix",
                           "Icon=quarnix", "StartupWMClass=quarnix"}) {
    EXPECT_TRUE(hasline(entry, line)) << line;
  }

  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    const std::string path = prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps/quarnix.png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    const Image& icon = windowicon(size);
    EXPECT_EQ(png->w, size);
    EXPECT_EQ(png->h, size);
    long differ = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const auto* row = static_cast<const std::uint8_t*>(png->pixels) + y * png->pitch;
        const std::uint32_t got = reinterpret_cast<const std::uint32_t*>(row)[x];
        const std::uint32_t want = icon.at(x, y);
        // Fully transparent pixels may keep any colour.
        if (got != want && ((got | want) >> 24) != 0) {
          ++differ;
        }
      }
    }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(png);
  }
  std::system(("rm -rf '" + prefix + "'").c_str());
}

} // namespace
} // namespace quarnix::testing
