// The decoder's error path and the enemy colouring step, on small hand-made XPM text.
#include "quarnix/images/decode_xpm.hpp"
#include "quarnix/images/enemy_colouring.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quarnix {
namespace {

TEST(DecodeXpm, KeepsEveryColourAndMakesNoneTransparent) {
  const char* const xpm[] = {"3 2 3 1", "  c None", "r c #FF0000", "b c #0000FF", "r b", "bbr"};
  const Image image = decode_xpm(xpm);
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0x00000000, 0xFF0000FF,
                                                      0xFF0000FF, 0xFF0000FF, 0xFFFF0000}));
}

TEST(DecodeXpm, BadTextThrowsWithSdlImagesMessage) {
  // SDL_image reads an array blindly (a missing row or an undefined pixel character is not
  // caught but read past or crashes), so only a bad values line can be shown to fail cleanly.
  const std::vector<std::vector<const char*>> bad{
      {"two by two", "a c #FF0000", "aa", "aa"},
      {"0 0 1 1", "a c #FF0000"},
  };
  for (const auto& lines : bad) {
    SCOPED_TRACE(lines[0]);
    std::vector<const char*> xpm = lines;
    xpm.push_back(nullptr);
    try {
      decode_xpm(xpm.data());
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      const std::string sdl = SDL_GetError();
      EXPECT_FALSE(sdl.empty());
      EXPECT_NE(message.find(sdl), std::string::npos) << message;
    }
  }
}

TEST(EnemyColouring, ReplacesNamedColoursAndKeepsThePixels) {
  const char* const shape[] = {"2 2 4 1",
                               "k s black c #123456",
                               "l s light c #8080FF",
                               "d c #0000FF s dark",
                               "- s stripe c #FFFFFF",
                               "kl",
                               "d-"};
  const std::vector<std::string> lines = colour_enemy_shape(shape, {0xFFFFC0, 0xFFFF00, 0xC0C0C0});
  EXPECT_EQ(lines,
            (std::vector<std::string>{"2 2 4 1", "k s black c #000000", "l s light c #FFFFC0",
                                      "d s dark c #FFFF00", "- s stripe c #C0C0C0", "kl", "d-"}));
}

TEST(EnemyColouring, RejectsUnnamedAndUnknownColours) {
  const char* const unnamed[] = {"1 1 1 1", "k c #000000", "k"};
  const char* const unknown[] = {"1 1 1 1", "k s shadow c #000000", "k"};
  EXPECT_THROW(colour_enemy_shape(unnamed, enemy_colourings[0]), std::runtime_error);
  EXPECT_THROW(colour_enemy_shape(unknown, enemy_colourings[0]), std::runtime_error);
}

} // namespace
} // namespace quarnix
