// What `cmake --install` puts where a desktop looks: the program, its entry, metainfo, manual
// page and icons.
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

// Installs the build into a fresh temporary prefix and checks what arrives there. has_line matches
// whole lines of the desktop entry, while the metainfo is searched for its id and the manual page
// is tested as a gzip stream. The icons are compared pixel by pixel with the pictures windowicon
// returns.
bool has_line(const std::string& text, const std::string& line) {
  std::istringstream lines(text);
  std::string l;
  while (std::getline(lines, l)) {
    if (l == line) {
      return true;
    }
  }
  return false;
}

TEST(Install, PutsTheProgramItsDesktopFilesManPageAndIconsWhereDesktopsLook) {
  // A writable array, because mkdtemp puts the folder's name over the X's in place.
  char folder[] = "/tmp/quarnix-install-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string prefix = folder;
  const Outcome done =
      run_program({QUARNIX_CMAKE, "--install", QUARNIX_BUILD_DIR, "--prefix", prefix});
  ASSERT_EQ(done.status, 0) << done.out << done.err;

  struct stat program = {};
  ASSERT_EQ(stat((prefix + "/bin/quarnix").c_str(), &program), 0);
  EXPECT_TRUE(program.st_mode & S_IXUSR);

  const std::string entry = slurp(prefix + "/share/applications/org.quarnix.Quarnix.desktop");
  for (const char* line : {"[Desktop Entry]", "Type=Application", "Name=Quarnix", "Exec=quarnix",
                           "Icon=org.quarnix.Quarnix", "StartupWMClass=org.quarnix.Quarnix"}) {
    EXPECT_TRUE(has_line(entry, line)) << line;
  }
  EXPECT_NE(slurp(prefix + "/share/metainfo/org.quarnix.Quarnix.metainfo.xml")
                .find("<id>org.quarnix.Quarnix</id>"),
            std::string::npos);
  EXPECT_EQ(run_program({"gzip", "-t", prefix + "/share/man/man6/quarnix.6.gz"}).status, 0);

  // The drawn sizes as drawn; the larger ones each pixel of a drawn one as a block.
  struct Icon {
    int size, drawn;
  };
  for (const Icon& i :
       {Icon{16, 16}, Icon{32, 32}, Icon{48, 16}, Icon{64, 32}, Icon{128, 32}, Icon{256, 32}}) {
    SCOPED_TRACE(i.size);
    const std::string path = prefix + "/share/icons/hicolor/" + std::to_string(i.size) + "x" +
                             std::to_string(i.size) + "/apps/org.quarnix.Quarnix.png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load keeps the file's own pixel layout; the conversion gives 32-bit pixels with alpha in
    // the top byte, as the comparison below reads them.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    const Image& icon = windowicon(i.drawn);
    // For size 48 drawn at 16 this is 3, so columns 0 to 2 read drawn column 0 and column 47 reads
    // drawn column 15.
    const int times = i.size / i.drawn;
    EXPECT_EQ(png->w, i.size);
    EXPECT_EQ(png->h, i.size);
    // One total per icon keeps a wrong picture to a single failure instead of up to 65536 at size
    // 256.
    long differ = 0;
    // Bounded by i.size as well, so a PNG that is too large never asks for a pixel beyond the
    // drawn icon.
    for (int y = 0; y < png->h && y < i.size; ++y) {
      for (int x = 0; x < png->w && x < i.size; ++x) {
        // Rows are stepped by pitch, in bytes, since a surface may pad them.
        const auto* row = static_cast<const std::uint8_t*>(png->pixels) + y * png->pitch;
        const std::uint32_t got = reinterpret_cast<const std::uint32_t*>(row)[x];
        const std::uint32_t want = icon.at(x / times, y / times);
        // Fully transparent pixels may keep any colour.
        if (got != want && ((got | want) >> 24) != 0) {
          ++differ;
        }
      }
    }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(png);
  }
  EXPECT_EQ(std::system(("rm -rf '" + prefix + "'").c_str()), 0) << "cannot remove " << prefix;
}

} // namespace
} // namespace quarnix::testing
