// Every printable ASCII character of each face, rendered as coverage, against a table made on
// Linux: a build whose rasteriser flattens curves otherwise (as FreeType does on wasm32 unless
// told) differs here by a coverage level, where whole pictures may not show it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "quarnix/window/draw/fonts.hpp"

namespace quarnix::testing {
namespace {

// One line a glyph: face, character code, size, baseline and a hash of the coverage.
std::vector<std::string> glyph_table(const Fonts& fonts) {
  std::vector<std::string> lines;
  for (const FontFace face :
       {FontFace::label16, FontFace::label19, FontFace::label32, FontFace::button}) {
    for (int c = '!'; c <= '~'; ++c) {
      const TextImage image = fonts.render(face, std::string(1, static_cast<char>(c)));
      std::uint64_t hash = 14695981039346656037u; // FNV-1a
      for (const std::uint8_t level : image.coverage) {
        hash = (hash ^ level) * 1099511628211u;
      }
      char line[96];
      std::snprintf(line, sizeof line, "%d %d %dx%d %d %016llx", static_cast<int>(face), c,
                    image.width, image.height, image.baseline,
                    static_cast<unsigned long long>(hash));
      lines.emplace_back(line);
    }
  }
  return lines;
}

std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST(GoldenGlyphs, EveryPrintableCharacterOfEachFaceIsCoveredAsInTheTable) {
  const Fonts fonts;
  const std::vector<std::string> actual = glyph_table(fonts);
  // Kept for tests/window_draw/golden/refresh.sh.
  std::filesystem::create_directories(std::filesystem::path(QUARNIX_GLYPHS_OUT).parent_path());
  std::ofstream out(QUARNIX_GLYPHS_OUT);
  for (const std::string& line : actual) {
    out << line << '\n';
  }
  const std::vector<std::string> expected = read_lines(QUARNIX_GLYPHS_GOLDEN);
  ASSERT_EQ(expected.size(), actual.size()) << QUARNIX_GLYPHS_GOLDEN;
  int differing = 0;
  for (std::size_t n = 0; n < actual.size(); ++n) {
    if (actual[n] != expected[n]) {
      ADD_FAILURE() << "face, character, size, baseline, hash: expected " << expected[n] << ", got "
                    << actual[n];
      ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << "of " << actual.size() << " glyphs; this run's table is "
                          << QUARNIX_GLYPHS_OUT;
}

} // namespace
} // namespace quarnix::testing
