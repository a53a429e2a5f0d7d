// Compares two PNG pictures pixel by pixel; on a difference writes a diff image and says where.
// Usage: png_compare ACTUAL.png EXPECTED.png DIFF.png
// Exit status 0 when equal, 1 when they differ, 2 when a picture cannot be read or written.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "quarnix/sdl/handles.hpp"
#include "quarnix/window/draw/png_file.hpp"

namespace {

// Decodes two PNGs into packed colour arrays of the same layout, so that main can compare them by
// plain index. Sizes are checked before any pixel, since both the comparison and diff_image index
// one picture by the other's length. Findings go to stdout and failures to stderr.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels; // 0x00RRGGBB
};

bool load(const char* path, Picture& picture) {
  const quarnix::SurfaceHandle loaded(IMG_Load(path));
  if (!loaded) {
    std::fprintf(stderr, "png_compare: cannot read '%s': %s\n", path, IMG_GetError());
    return false;
  }
  // Whatever format the PNG was decoded to, its pixels become 32-bit words here, which the cast
  // below relies on.
  const quarnix::SurfaceHandle plain(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_XRGB8888, 0));
  if (!plain) {
    std::fprintf(stderr, "png_compare: cannot convert '%s': %s\n", path, SDL_GetError());
    return false;
  }
  picture.width = plain->w;
  picture.height = plain->h;
  for (int y = 0; y < plain->h; ++y) {
    // Rows are stepped by pitch, which counts bytes and may exceed 4 * w, so the offset is added
    // before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(plain->pixels) + y * plain->pitch);
    for (int x = 0; x < plain->w; ++x) {
      // The top byte carries no colour, and left in, it could make equal colours compare unequal.
      picture.pixels.push_back(row[x] & 0xFFFFFFu);
    }
  }
  return true;
}

// The expected picture at a third of its brightness, with the differing pixels in red.
std::vector<std::uint32_t> diff_image(const Picture& actual, const Picture& expected) {
  std::vector<std::uint32_t> out(expected.pixels.size());
  for (std::size_t n = 0; n < out.size(); ++n) {
    const std::uint32_t e = expected.pixels[n];
    // The shift pushes each channel's low two bits into the channel below; the mask clears them,
    // so 0x010000 gives 0 and not 0x4000.
    out[n] = actual.pixels[n] == e ? (e >> 2 & 0x3F3F3Fu) : 0xFF0000u;
  }
  return out;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_compare ACTUAL.png EXPECTED.png DIFF.png\n");
    return 2;
  }
  Picture actual;
  Picture expected;
  if (!load(argv[1], actual) || !load(argv[2], expected)) {
    return 2;
  }
  if (actual.width != expected.width || actual.height != expected.height) {
    std::printf("%s is %d x %d, %s is %d x %d\n", argv[1], actual.width, actual.height, argv[2],
                expected.width, expected.height);
    return 1;
  }
  std::size_t first = actual.pixels.size();
  std::size_t count = 0;
  for (std::size_t n = 0; n < actual.pixels.size(); ++n) {
    if (actual.pixels[n] != expected.pixels[n]) {
      // Must run before the increment: only while count is 0 does n become the first difference.
      first = count == 0 ? n : first;
      ++count;
    }
  }
  if (count == 0) {
    return 0;
  }
  // Pixels are stored row by row: at width 100, index 205 is (5, 2). A difference was found, so
  // width is not 0.
  const auto x = static_cast<int>(first % static_cast<std::size_t>(actual.width));
  const auto y = static_cast<int>(first / static_cast<std::size_t>(actual.width));
  std::printf("%zu pixels differ; the first at (%d, %d) is #%06X, expected #%06X\n", count, x, y,
              actual.pixels[first], expected.pixels[first]);
  const std::vector<std::uint32_t> diff = diff_image(actual, expected);
  const std::string error =
      quarnix::write_png(diff.data(), expected.width, expected.height, expected.width * 4, argv[3]);
  if (!error.empty()) {
    std::fprintf(stderr, "png_compare: %s\n", error.c_str());
    // An unwritten diff image turns the status from 1 to 2, though the difference is already
    // printed.
    return 2;
  }
  std::printf("diff image: %s\n", argv[3]);
  return 1;
}
