// Screenshots: the canvas's own pixels in a PNG, and one-line errors for files not written.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "canvas_fixture.hpp"
#include "private_temp.hpp"
#include "quarnix/sdl/handles.hpp"
#include "quarnix/window/draw/screenshot.hpp"

namespace quarnix::testing {
namespace {

Pixels load_png(const std::string& path) {
  const SurfaceHandle loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    return {};
  }
  const SurfaceHandle plain(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_XRGB8888, 0));
  Pixels pixels;
  if (plain && plain->w == Canvas::width && plain->h == Canvas::height) {
    for (int y = 0; y < plain->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(plain->pixels) + y * plain->pitch);
      for (int x = 0; x < plain->w; ++x) {
        pixels.push_back(row[x] & 0xFFFFFFu);
      }
    }
  }
  return pixels;
}

TEST_F(CanvasTest, AScreenshotHoldsTheCanvasPixelsWithNoButtonPressed) {
  game.loadgame();
  const std::string path = private_temp_path("quarnix-screenshot-test", ".png").string();
  ScreenshotWriter writer;
  ASSERT_EQ(writer.save(r, path), "");
  draw();
  EXPECT_EQ(first_difference(load_png(path), copy_of(picture)), "");
  // The same writer again, for a later state: the picture follows the record.
  game.startgame();
  ASSERT_EQ(writer.save(r, path), "");
  draw();
  EXPECT_EQ(first_difference(load_png(path), copy_of(picture)), "");
  ASSERT_EQ(save_screenshot(r, path), "");
  EXPECT_EQ(first_difference(load_png(path), copy_of(picture)), "");
  std::filesystem::remove(path);
  // Fonts, drawing and PNG writing started no SDL subsystem, video least of all.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

TEST(Screenshot, AFileThatCannotBeWrittenIsOneLine) {
  const Record record;
  EXPECT_EQ(save_screenshot(record, "/nonexistent-quarnix/x.png"),
            "cannot write '/nonexistent-quarnix/x.png': No such file or directory");
  const std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(save_screenshot(record, folder), "cannot write '" + folder + "': Is a directory");
#ifndef _WIN32
  // Windows has no device that is always full.
  EXPECT_EQ(save_screenshot(record, "/dev/full"),
            "cannot write '/dev/full': No space left on device");
#endif
}

} // namespace
} // namespace quarnix::testing
