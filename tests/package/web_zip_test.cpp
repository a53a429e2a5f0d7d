// The zip of the page that ./package web writes, as whoever hosts it gets it: its files, the
// licences of all that is in them, a README with the command that serves it, and files that
// name one another as the page loads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "child_process.hpp"

namespace quarnix::testing {
namespace {

namespace fs = std::filesystem;

const std::string zip_file = QUARNIX_WEB_ZIP;
const std::string top = "quarnix-" QUARNIX_VERSION "-web/";

// The zip unpacked into a folder of its own, removed after.
class Unpacked {
public:
  Unpacked() {
    char folder[] = "/tmp/quarnix-web-zip-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      throw std::runtime_error("cannot make a folder to unpack into");
    }
    root_ = folder;
    const Outcome unzip = run_program({"unzip", "-q", zip_file, "-d", root_.string()});
    if (unzip.status != 0) {
      throw std::runtime_error("unzip failed: " + unzip.err);
    }
  }
  ~Unpacked() { fs::remove_all(root_); }
  Unpacked(const Unpacked&) = delete;
  Unpacked& operator=(const Unpacked&) = delete;

  std::string path(const std::string& name) const { return (root_ / (top + name)).string(); }

  std::string text(const std::string& name) const {
    std::ifstream in(root_ / (top + name), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

private:
  fs::path root_;
};

class WebZip : public ::testing::Test {
protected:
  void SetUp() override {
    if (!on_path("unzip")) {
      GTEST_SKIP() << "unzip is not installed (./test installs it)";
    }
    ASSERT_TRUE(fs::exists(zip_file))
        << zip_file << " does not exist: run ./package web (./test does)";
  }
};

TEST_F(WebZip, HoldsThePageTheLicencesOfAllInItAndAReadme) {
  const Outcome list = run_program({"unzip", "-Z1", zip_file});
  ASSERT_EQ(list.status, 0) << list.err;
  std::set<std::string> got;
  std::istringstream lines(list.out);
  for (std::string line; std::getline(lines, line);) {
    got.insert(line);
  }
  std::set<std::string> wanted;
  for (const char* name : {"index.html",
                           "quarnix.js",
                           "quarnix.wasm",
                           "quarnix.data",
                           "quarnix.png",
                           "manifest.webmanifest",
                           "quarnix_192.png",
                           "quarnix_512.png",
                           "service_worker.js",
                           "README.txt",
                           "licenses/Quarnix.txt",
                           "licenses/SDL2.txt",
                           "licenses/SDL2_ttf.txt",
                           "licenses/SDL2_image.txt",
                           "licenses/stb_image.txt",
                           "licenses/miniz.txt",
                           "licenses/FreeType.txt",
                           "licenses/HarfBuzz.txt",
                           "licenses/Liberation-fonts.txt",
                           "licenses/DejaVu-fonts.txt",
                           "licenses/emscripten.txt"}) {
    wanted.insert(top + name);
  }
  EXPECT_EQ(got, wanted);

  const Unpacked unpacked;
  // Each licence names what it covers; emscripten's covers its C and C++ libraries too.
  const std::pair<const char*, const char*> licences[] = {
      {"Quarnix.txt", "MIT License"},
      {"SDL2.txt", "Sam Lantinga"},
      {"SDL2_ttf.txt", "Sam Lantinga"},
      {"SDL2_image.txt", "Sam Lantinga"},
      {"FreeType.txt", "The FreeType Project LICENSE"},
      {"HarfBuzz.txt", "HarfBuzz is licensed under the so-called \"Old MIT\" license"},
      {"Liberation-fonts.txt", "SIL OPEN FONT LICENSE Version 1.1"},
      {"DejaVu-fonts.txt", "Bitstream"},
      {"stb_image.txt", "MIT License"},
      {"miniz.txt", "unlicense.org"},
      {"emscripten.txt", "system/lib/libcxx/"},
      {"emscripten.txt", "system/lib/libc/musl/"}};
  for (const auto& [file, mark] : licences) {
    EXPECT_NE(unpacked.text("licenses/" + std::string(file)).find(mark), std::string::npos)
        << file << " lacks '" << mark << "'";
  }
  const std::string readme = unpacked.text("README.txt");
  EXPECT_EQ(readme.substr(0, readme.find('\n')), "Quarnix " QUARNIX_VERSION " for the web");
  EXPECT_NE(readme.find(
                "python3 -m http.server --bind 127.0.0.1 8000 --directory quarnix-" QUARNIX_VERSION
                "-web"),
            std::string::npos);
  EXPECT_NE(readme.find("http://127.0.0.1:8000/"), std::string::npos);
}

// The page loads what is beside it by name: a file renamed by the build would leave a page
// that shows only its error line.
TEST_F(WebZip, ThePagesFilesAreWhatItLoads) {
  const Unpacked unpacked;
  const std::string page = unpacked.text("index.html");
  for (const char* part :
       {"<title>Quarnix</title>", "<canvas id=\"canvas\" width=\"697\" height=\"608\"",
        "<div id=\"status\"></div>", "href=\"quarnix.png\"", "'quarnix.js'",
        "<link rel=\"manifest\" href=\"manifest.webmanifest\">",
        "<meta name=\"theme-color\" content=\"#000000\">", "register('service_worker.js'"}) {
    EXPECT_NE(page.find(part), std::string::npos) << "index.html lacks " << part;
  }
  const std::string loader = unpacked.text("quarnix.js");
  for (const char* part : {"quarnix.wasm", "quarnix.data", "LiberationSans-BoldItalic.ttf",
                           "DejaVuSans.ttf", "_quarnix_ticks", "_quarnix_presents"}) {
    EXPECT_NE(loader.find(part), std::string::npos) << "quarnix.js lacks " << part;
  }
  EXPECT_EQ(unpacked.text("quarnix.wasm").substr(0, 4), std::string("\0asm", 4));
  EXPECT_EQ(unpacked.text("quarnix.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The fonts are the data file's whole content, as they are on Debian.
  const auto size = [](const char* font) {
    for (const char* folder : {"liberation2", "liberation", "dejavu"}) {
      const fs::path file = fs::path("/usr/share/fonts/truetype") / folder / font;
      if (fs::exists(file)) {
        return fs::file_size(file);
      }
    }
    return std::uintmax_t{0};
  };
  EXPECT_EQ(unpacked.text("quarnix.data").size(),
            size("LiberationSans-BoldItalic.ttf") + size("DejaVuSans.ttf"));
}

// A PNG's width and height, from its header.
std::pair<unsigned, unsigned> png_size(const std::string& png) {
  const auto at = [&png](std::size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(png.at(i)));
  };
  const auto word = [&at](std::size_t i) {
    return at(i) << 24U | at(i + 1) << 16U | at(i + 2) << 8U | at(i + 3);
  };
  return {word(16), word(20)};
}

// Installing the page asks for a manifest whose addresses are the page's own folder (so that it
// works at any path of a host), full screen, black, and icons of 192 and 512 pixels that are
// there.
TEST_F(WebZip, TheManifestMakesThePageInstallable) {
  const Unpacked unpacked;
  const std::string manifest = unpacked.text("manifest.webmanifest");
  for (const char* part :
       {"\"name\": \"Quarnix\"", "\"start_url\": \"./\"", "\"scope\": \"./\"",
        "\"display\": \"fullscreen\"", "\"background_color\": \"#000000\"",
        "\"theme_color\": \"#000000\"", "\"src\": \"quarnix_192.png\", \"sizes\": \"192x192\"",
        "\"src\": \"quarnix_512.png\", \"sizes\": \"512x512\""}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << "manifest.webmanifest lacks " << part;
  }
  for (const unsigned side : {192U, 512U}) {
    const std::string png = unpacked.text("quarnix_" + std::to_string(side) + ".png");
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << side;
    EXPECT_EQ(png_size(png), std::make_pair(side, side));
  }
}

// The SHA-256 of one of the unpacked files, as 64 hex digits.
std::string sha256_of(const Unpacked& unpacked, const std::string& name) {
  const Outcome sum = run_program({"sha256sum", unpacked.path(name)});
  EXPECT_EQ(sum.status, 0) << name << ": " << sum.err;
  return sum.out.substr(0, 64);
}

// The service worker keeps exactly the page's files, each named with its SHA-256 as it is in the
// zip, and by the address the page asks for it at (the program's with ?v= and the first 16 hex
// digits of that hash): a file the list lacked would be missing offline, a wrong hash would make
// every browser refuse the version.
TEST_F(WebZip, TheServiceWorkerListsEveryFileOfThePageWithItsHash) {
  if (!on_path("sha256sum")) {
    GTEST_SKIP() << "sha256sum is not installed (Debian's coreutils has it)";
  }
  const Unpacked unpacked;
  const std::string worker = unpacked.text("service_worker.js");
  // The list's entries are ['ADDRESS', 'SHA-256'], in new Map([...]).
  const std::size_t list_start = worker.find("new Map([");
  ASSERT_NE(list_start, std::string::npos) << "service_worker.js has no list of files";
  const std::size_t list_end = worker.find("]);", list_start);
  std::set<std::string> listed;
  for (std::size_t at = worker.find("['", list_start); at < list_end;
       at = worker.find("['", at + 1)) {
    const std::size_t address_end = worker.find("', '", at);
    const std::size_t hash_end = worker.find("']", address_end);
    ASSERT_NE(hash_end, std::string::npos) << "an unfinished entry in service_worker.js";
    const std::string address = worker.substr(at + 2, address_end - at - 2);
    const std::string name = address.substr(0, address.find('?'));
    listed.insert(name);
    const std::string hash = sha256_of(unpacked, name);
    EXPECT_EQ(hash + "']", worker.substr(address_end + 4, 66))
        << name << "'s hash in service_worker.js";
    if (name != address) {
      EXPECT_EQ(address, name + "?v=" + hash.substr(0, 16)) << "the address of " << name;
    }
  }
  EXPECT_EQ(listed, (std::set<std::string>{"index.html", "quarnix.js", "quarnix.wasm",
                                           "quarnix.data", "quarnix.png", "manifest.webmanifest",
                                           "quarnix_192.png", "quarnix_512.png"}));
  const std::size_t version = worker.find("const version = '");
  ASSERT_NE(version, std::string::npos) << "service_worker.js names no version";
  const std::string digits = worker.substr(version + 17, 18);
  EXPECT_EQ(digits.find_first_not_of("0123456789abcdef"), 16U) << digits;
  EXPECT_EQ(digits.substr(16), "';") << digits;
}

// The page runs the program's three files only as this build made them: it names each with the
// address it asks for, its size and its SHA-256, which must be those of the zip's files, or the
// page would refuse its own.
TEST_F(WebZip, ThePageNamesTheProgramsFilesWithTheirSizesAndHashes) {
  if (!on_path("sha256sum")) {
    GTEST_SKIP() << "sha256sum is not installed (Debian's coreutils has it)";
  }
  const Unpacked unpacked;
  const std::string page = unpacked.text("index.html");
  for (const std::string name : {"quarnix.js", "quarnix.wasm", "quarnix.data"}) {
    const std::string hash = sha256_of(unpacked, name);
    const std::string entry = "'" + name + "': { url: '" + name + "?v=" + hash.substr(0, 16) +
                              "', size: " + std::to_string(fs::file_size(unpacked.path(name))) +
                              ", sha256: '" + hash + "' }";
    EXPECT_NE(page.find(entry), std::string::npos) << "index.html lacks " << entry;
  }
}

} // namespace
} // namespace quarnix::testing
