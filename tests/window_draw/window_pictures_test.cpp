// What the game's window shows at its start and at the busy level that stands still, drawn by
// its canvas, against golden pictures that the browser's page is compared with too: the page and
// the desktop then show one picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "busy_level.hpp"
#include "canvas_fixture.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/sdl/handles.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "quarnix/window/draw/png_file.hpp"

namespace quarnix::testing {
namespace {

// The golden picture's pixels row by row as 0x00RRGGBB, or none when it cannot be read.
std::optional<Pixels> read_png(const std::string& path) {
  const SurfaceHandle loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    return std::nullopt;
  }
  const SurfaceHandle plain(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_XRGB8888, 0));
  if (!plain || plain->w != Canvas::width || plain->h != Canvas::height) {
    return std::nullopt;
  }
  Pixels out;
  for (int y = 0; y < plain->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(plain->pixels) + y * plain->pitch);
    for (int x = 0; x < plain->w; ++x) {
      out.push_back(row[x] & 0xFFFFFFu);
    }
  }
  return out;
}

struct WindowPicture {
  const char* name;
  void (*after_load)(Game&);
  std::optional<ElementId> focused;
};

// Named by its fields in the test's name (GoogleTest would print the bytes, padding and all).
void PrintTo(const WindowPicture& p, std::ostream* out) { *out << p.name; }

class GoldenWindowPictures : public ::testing::TestWithParam<WindowPicture> {};

TEST_P(GoldenWindowPictures, TheCanvasDrawsTheGoldenPicture) {
  const WindowPicture& c = GetParam();
  DefaultRandom random;
  Game game(random);
  game.loadgame();
  c.after_load(game);
  Fonts fonts;
  Canvas canvas(fonts);
  FrameBuffer picture(Canvas::width, Canvas::height);
  canvas.draw(picture.frame(), game.record, ButtonLook{std::nullopt, c.focused});
  const Pixels got = copy_of(picture);

  // Kept for tests/window_draw/golden/refresh.sh, whether or not it matches.
  const std::filesystem::path out =
      std::filesystem::path(QUARNIX_WINDOW_PICTURES_OUT) / (std::string(c.name) + ".png");
  std::filesystem::create_directories(out.parent_path());
  ASSERT_EQ(write_png(got.data(), Canvas::width, Canvas::height, Canvas::width * 4, out.string()),
            "");
  const std::string golden = std::string(QUARNIX_WINDOW_PICTURES_GOLDEN) + "/" + c.name + ".png";
  const std::optional<Pixels> want = read_png(golden);
  ASSERT_TRUE(want) << "cannot read " << golden << " as a 697 × 608 picture: " << IMG_GetError();
  EXPECT_EQ(first_difference(got, *want), "") << "this run's picture is " << out.string();
}

// The focus starts on Start, whose dotted mark the window shows; the busy level has no button.
INSTANTIATE_TEST_SUITE_P(
    Window, GoldenWindowPictures,
    ::testing::Values(WindowPicture{"window_start_screen", [](Game&) {}, element::Cmdstart},
                      WindowPicture{"busy_level", busy_level, std::nullopt}),
    [](const ::testing::TestParamInfo<WindowPicture>& p) { return std::string(p.param.name); });

} // namespace
} // namespace quarnix::testing
