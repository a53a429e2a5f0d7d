// The built-in sprites and icon: sizes, every colour's pixel count, the ship's symmetry, the
// enemy layout and the icon's mask.
#include "quarnix/images/images.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarnix {
namespace {

// Sets the top byte to 0xFF and leaves the other three as given: opaque(0x8080FF) is 0xFF8080FF.
// The tests can then write plain red-green-blue values and still compare whole pixels, alpha
// included.
constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }
// Opaque black is 0xFF000000, so a pixel of 0 can't be mistaken for it.
constexpr std::uint32_t transparent = 0;

// The key is the whole pixel, so a right colour with a wrong alpha gets an entry of its own and
// upsets the expected counts.
std::map<std::uint32_t, int> count_colours(const Image& image) {
  std::map<std::uint32_t, int> counts;
  for (std::uint32_t p : image.pixels) {
    ++counts[p];
  }
  return counts;
}

TEST(Images, DecodeWithoutSdlInitialisedAndKeepOneCopy) {
  // SDL_WasInit returns the mask of running subsystems. The check holds only if nothing earlier in
  // the same process has left SDL initialised.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  const Image& ship = shipimage();
  // Addresses are compared, not pixels: a second call must return the same object. The tables of
  // cases below hold references to these images.
  EXPECT_EQ(&ship, &shipimage());
  EXPECT_EQ(&enemyimage(3), &enemyimage(3));
  EXPECT_EQ(&windowicon(16), &windowicon(16));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

TEST(Images, Sizes) {
  struct Case {
    std::string name;
    const Image& image;
    int size;
  };
  const std::vector<Case> cases{
      {"shipimage", shipimage(), 41},        {"enemyimage0", enemyimage(0), 41},
      {"enemyimage1", enemyimage(1), 41},    {"enemyimage2", enemyimage(2), 41},
      {"enemyimage3", enemyimage(3), 41},    {"enemyimage4", enemyimage(4), 41},
      {"windowicon 32", windowicon(32), 32}, {"windowicon 16", windowicon(16), 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.image.width, c.size);
    EXPECT_EQ(c.image.height, c.size);
    // No row padding is allowed for: a 41 by 41 sprite has exactly 1681 pixels, a 32 by 32 icon
    // 1024.
    EXPECT_EQ(c.image.pixels.size(), static_cast<std::size_t>(c.size * c.size));
  }
}

TEST(Images, OutOfRangeIndexesThrow) {
  EXPECT_THROW(enemyimage(-1), std::out_of_range);
  EXPECT_THROW(enemyimage(5), std::out_of_range);
  EXPECT_THROW(windowicon(0), std::out_of_range);
  // 24 and 48 are plausible icon sizes, but the argument must match 16 or 32 exactly; no nearest
  // size is chosen.
  EXPECT_THROW(windowicon(24), std::out_of_range);
  EXPECT_THROW(windowicon(48), std::out_of_range);
}

// Every pixel of a sprite is one of these colours and fully opaque: the counts add up to 1681.
TEST(Images, SpriteColourCountsAreExactAndOpaque) {
  struct Case {
    std::string name;
    const Image& image;
    std::map<std::uint32_t, int> counts;
  };
  // The counts are shared by the five enemies, and 686 + 510 + 280 + 205 = 1681. The four colours
  // must differ, since a map keeps only one entry for a repeated key.
  const auto enemy = [](std::uint32_t light, std::uint32_t dark, std::uint32_t stripe) {
    return std::map<std::uint32_t, int>{
        {opaque(0x000000), 686}, {opaque(light), 510}, {opaque(dark), 280}, {opaque(stripe), 205}};
  };
  const std::vector<Case> cases{
      {"shipimage",
       shipimage(),
       {{opaque(0x000000), 581},
        {opaque(0xFFFFFF), 459},
        {opaque(0xC0C0C0), 260},
        {opaque(0x404040), 206},
        {opaque(0x808080), 112},
        {opaque(0x0000FF), 25},
        {opaque(0xFFFF00), 24},
        {opaque(0x8080FF), 6},
        {opaque(0xFF0000), 4},
        {opaque(0x00FF00), 4}}},
      {"enemyimage0 blue", enemyimage(0), enemy(0x8080FF, 0x0000FF, 0xFFFFFF)},
      {"enemyimage1 green", enemyimage(1), enemy(0x00FF00, 0x008000, 0xFFFFFF)},
      {"enemyimage2 magenta", enemyimage(2), enemy(0xFFC0FF, 0xFF00FF, 0xFFFFFF)},
      {"enemyimage3 red", enemyimage(3), enemy(0xFF8080, 0xFF0000, 0xFFFFFF)},
      {"enemyimage4 yellow", enemyimage(4), enemy(0xFFFFC0, 0xFFFF00, 0xC0C0C0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole maps also catches a stray colour, which would appear as an extra key.
    EXPECT_EQ(count_colours(c.image), c.counts);
  }
}

TEST(Images, ShipIsMirroredAboutColumn20ExceptItsLights) {
  const Image& ship = shipimage();
  // A 2 by 2 block, whose mirror is columns 33 and 32 of the same rows. That makes the four red
  // and four green pixels in the ship's colour counts.
  const auto is_light = [](int x, int y) { return (x == 7 || x == 8) && (y == 9 || y == 10); };
  int mismatches = 0;
  for (int y = 0; y < 41; ++y) {
    // Columns 0 to 19 pair with 40 to 21; column 20 is its own mirror and needs no comparison.
    for (int x = 0; x < 20; ++x) {
      if (is_light(x, y)) {
        EXPECT_EQ(ship.at(x, y), opaque(0xFF0000)) << x << "," << y;
        EXPECT_EQ(ship.at(40 - x, y), opaque(0x00FF00)) << 40 - x << "," << y;
      } else if (ship.at(x, y) != ship.at(40 - x, y)) {
        ADD_FAILURE() << "(" << x << "," << y << ") differs from its mirror";
        ++mismatches;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The shot leaves from column 20, which runs blue up the gun.
  for (int y = 1; y <= 8; ++y) {
    const std::uint32_t p = ship.at(20, y);
    EXPECT_TRUE(p == opaque(0x0000FF) || p == opaque(0x8080FF)) << "row " << y;
  }
}

// An enemy row written as runs of k (black), l (light), d (dark) and s (stripe).
struct Run {
  // Both ends are included: {0, 4, 'k'} covers five columns.
  int from;
  int to;
  char colour;
};

std::string row(std::initializer_list<Run> runs) {
  // A column that no run covers keeps '?', the mark row_text gives a colour outside the colouring,
  // so the runs of a row should cover 0 to 40 without a gap.
  std::string text(41, '?');
  for (const Run& r : runs) {
    for (int x = r.from; x <= r.to; ++x) {
      text[static_cast<std::size_t>(x)] = r.colour;
    }
  }
  return text;
}

// Colours without their alpha byte; row_text adds it through opaque.
struct Colouring {
  std::uint32_t light;
  std::uint32_t dark;
  std::uint32_t stripe;
};
// Indexed by the number passed to enemyimage, so the order matters. The last one's stripe is grey
// rather than white.
const Colouring colourings[5] = {{0x8080FF, 0x0000FF, 0xFFFFFF},
                                 {0x00FF00, 0x008000, 0xFFFFFF},
                                 {0xFFC0FF, 0xFF00FF, 0xFFFFFF},
                                 {0xFF8080, 0xFF0000, 0xFFFFFF},
                                 {0xFFFFC0, 0xFFFF00, 0xC0C0C0}};

// Replaces each colour by its role, so rows of differently coloured enemies can be compared as
// text. The first match wins, which is why a colouring's colours must be distinct.
std::string row_text(const Image& image, int y, const Colouring& c) {
  std::string text;
  for (int x = 0; x < image.width; ++x) {
    const std::uint32_t p = image.at(x, y);
    text += p == opaque(0)          ? 'k'
            : p == opaque(c.light)  ? 'l'
            : p == opaque(c.dark)   ? 'd'
            : p == opaque(c.stripe) ? 's'
                                    : '?';
  }
  return text;
}

TEST(Images, EveryEnemyColouringHasTheSameLayout) {
  // Each entry lists the rows that share one pattern. The oval bands are counted from rows 9 and
  // 21 as their row 0, so band row 5 is rows 14 and 26.
  const std::vector<std::pair<std::vector<int>, std::string>> rows{
      {{0, 40}, row({{0, 4, 'k'}, {5, 35, 'l'}, {36, 40, 'k'}})},
      {{1, 39}, row({{0, 2, 'k'}, {3, 4, 'l'}, {5, 35, 'd'}, {36, 37, 'l'}, {38, 40, 'k'}})},
      {{2, 38}, row({{0, 1, 'k'}, {2, 2, 'l'}, {3, 37, 'd'}, {38, 38, 'l'}, {39, 40, 'k'}})},
      {{3, 4, 36, 37}, row({{0, 0, 'k'}, {1, 1, 'l'}, {2, 38, 'd'}, {39, 39, 'l'}, {40, 40, 'k'}})},
      {{5, 9, 19, 21, 31, 35}, row({{0, 40, 'l'}})},
      {{6, 8, 20, 32, 34}, row({{0, 40, 's'}})},
      {{7, 33}, row({{0, 40, 'k'}})},
      // Band rows 1, 2, 5 and 7 of each band of ovals.
      {{10, 18, 22, 30},
       row({{0, 4, 'l'}, {5, 15, 'k'}, {16, 24, 'l'}, {25, 35, 'k'}, {36, 40, 'l'}})},
      {{11, 23}, row({{0, 2, 'l'}, {3, 17, 'k'}, {18, 22, 'l'}, {23, 37, 'k'}, {38, 40, 'l'}})},
      {{14, 26}, row({{0, 0, 'l'}, {1, 19, 'k'}, {20, 20, 'l'}, {21, 39, 'k'}, {40, 40, 'l'}})},
      {{16, 28}, row({{0, 1, 'l'}, {2, 18, 'k'}, {19, 21, 'l'}, {22, 38, 'k'}, {39, 40, 'l'}})},
  };
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE("enemyimage" + std::to_string(n));
    const Image& enemy = enemyimage(n);
    for (const auto& [ys, expected] : rows) {
      for (int y : ys) {
        EXPECT_EQ(row_text(enemy, y, colourings[n]), expected) << "row " << y;
      }
    }
    // Covers the rows missing from the table, such as 12 and 13, by holding each enemy to the
    // layout of enemy 0.
    for (int y = 0; y < 41; ++y) {
      EXPECT_EQ(row_text(enemy, y, colourings[n]), row_text(enemyimage(0), y, colourings[0]))
          << "row " << y;
    }
  }
}

TEST(Images, IconsUseTheSevenColoursAndTheirMask) {
  const std::set<std::uint32_t> palette{opaque(0x000000), opaque(0xFFFFFF), opaque(0xC0C0C0),
                                        opaque(0x808080), opaque(0x800000), opaque(0x000080),
                                        opaque(0x0000FF)};
  // Of the 1024 pixels of the large icon 354 are clear, leaving 670 drawn; of the small one's 256,
  // 76 are, leaving 180.
  for (const auto& [size, transparent_count] : {std::pair{32, 354}, std::pair{16, 76}}) {
    SCOPED_TRACE("windowicon " + std::to_string(size));
    std::map<std::uint32_t, int> counts = count_colours(windowicon(size));
    EXPECT_EQ(counts[transparent], transparent_count);
    // The clear pixels must go before the comparison, as the palette lists only drawn colours.
    counts.erase(transparent);
    std::set<std::uint32_t> drawn;
    for (const auto& [colour, count] : counts) {
      drawn.insert(colour);
    }
    EXPECT_EQ(drawn, palette);
  }
}

// The craft stands nose up: the tank's dark red tip is the topmost thing drawn, in the middle,
// and the outermost drawn pixels are black outline.
TEST(Images, IconTankRisesAboveTheOrbiterInTheMiddle) {
  for (int size : {32, 16}) {
    SCOPED_TRACE("windowicon " + std::to_string(size));
    const Image& icon = windowicon(size);
    // Stays -1 if the icon is wholly transparent. The outer loop's condition ends the search once
    // the inner loop has found a drawn pixel.
    int top = -1;
    for (int y = 0; y < size && top < 0; ++y) {
      for (int x = 0; x < size; ++x) {
        if (icon.at(x, y) != transparent) {
          top = y;
          break;
        }
      }
    }
    // Stops here on an empty icon, before top is used as a row.
    ASSERT_GE(top, 0);
    // With an even size the middle falls between two columns: 15 and 16 of 32, or 7 and 8 of 16.
    EXPECT_EQ(icon.at(size / 2 - 1, top), opaque(0x000000));
    EXPECT_EQ(icon.at(size / 2, top), opaque(0x000000));
    EXPECT_EQ(icon.at(size / 2, top + 1), opaque(0x800000));
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // The border tests come first so that short-circuiting keeps the neighbour lookups inside
        // the image. Only the four direct neighbours count, not the diagonal ones.
        const bool edge = x == 0 || x == size - 1 || y == 0 || y == size - 1 ||
                          icon.at(x - 1, y) == transparent || icon.at(x + 1, y) == transparent ||
                          icon.at(x, y - 1) == transparent || icon.at(x, y + 1) == transparent;
        if (icon.at(x, y) != transparent && edge) {
          EXPECT_EQ(icon.at(x, y), opaque(0x000000)) << x << "," << y;
        }
      }
    }
  }
}

} // namespace
} // namespace quarnix
