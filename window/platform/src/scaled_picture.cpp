// Enlarging the changed runs of each row: the picture is compared with what was enlarged last
// eight pixels at a time, and only the runs that differ are written.
#include "quarnix/window/platform/scaled_picture.hpp"

#include <algorithm>
#include <cstring>

#include "quarnix/window/platform/enlarge.hpp"

namespace quarnix {
namespace {

// Pixels compared at a time.
constexpr int chunk = 8;

// Whether the chunk of pixels at a and at b is the same, in four 64-bit comparisons at once.
inline bool same_chunk(const std::uint32_t* a, const std::uint32_t* b) {
  std::uint64_t x[chunk / 2], y[chunk / 2];
  std::memcpy(x, a, sizeof x);
  std::memcpy(y, b, sizeof y);
  std::uint64_t diff = 0;
  for (int i = 0; i < chunk / 2; ++i) {
    diff |= x[i] ^ y[i];
  }
  return diff == 0;
}

// Pixels x0 .. x1 of row y, each a scale-wide run on scale rows of to, which holds them all.
void enlarge_run(const std::uint32_t* row, int x0, int x1, int y, int scale, const Frame& to) {
  std::uint32_t* first = &to.at(x0 * scale, y * scale);
  if (scale == 2) {
    // Both rows at once, each pixel one 64-bit store per row.
    std::uint32_t* second = &to.at(x0 * 2, y * 2 + 1);
    for (int x = x0; x < x1; ++x) {
      const std::uint64_t pair = std::uint64_t{row[x]} << 32 | row[x];
      std::memcpy(first + 2 * (x - x0), &pair, sizeof pair);
      std::memcpy(second + 2 * (x - x0), &pair, sizeof pair);
    }
    return;
  }
  for (int x = x0; x < x1; ++x) {
    std::fill_n(first + (x - x0) * scale, scale, row[x]);
  }
  const auto bytes = static_cast<std::size_t>((x1 - x0) * scale) * sizeof(std::uint32_t);
  for (int r = 1; r < scale; ++r) {
    std::memcpy(&to.at(x0 * scale, y * scale + r), first, bytes);
  }
}

} // namespace

ScaledPicture::ScaledPicture(int width, int height, int scale)
    : picture_(width, height), shown_(width, height), scale_(std::max(scale, 1)) {}

PixelRect ScaledPicture::update(PixelRect dirty, const Frame& device) {
  const Frame& from = picture_.frame();
  // The pixels whose blocks reach into device; those that reach past its edge, where a window
  // is smaller than the picture, are cut there.
  const int x0 = std::max(dirty.x, 0);
  const int y0 = std::max(dirty.y, 0);
  const int x1 = std::min({dirty.x + dirty.w, from.width, (device.width + scale_ - 1) / scale_});
  const int y1 = std::min({dirty.y + dirty.h, from.height, (device.height + scale_ - 1) / scale_});
  int left = device.width, right = 0, top = device.height, bottom = 0; // what was written
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* now = &from.at(0, y);
    std::uint32_t* before = &shown_.frame().at(0, y);
    int x = x0;
    for (;;) {
      // The first pixel that differs: whole chunks first, then pixel by pixel.
      while (x + chunk <= x1 && same_chunk(now + x, before + x)) {
        x += chunk;
      }
      while (x < x1 && now[x] == before[x]) {
        ++x;
      }
      if (x >= x1) {
        break;
      }
      // The run ends where a whole chunk is the same again (the row's last few pixels join
      // it), at the last pixel that differs.
      int run_end = x + 1;
      while (run_end + chunk <= x1 && !same_chunk(now + run_end, before + run_end)) {
        run_end += chunk;
      }
      if (run_end + chunk > x1) {
        run_end = x1;
      }
      while (now[run_end - 1] == before[run_end - 1]) {
        --run_end;
      }
      PixelRect done{x * scale_, y * scale_, (run_end - x) * scale_, scale_};
      if (done.x + done.w <= device.width && done.y + done.h <= device.height) {
        enlarge_run(now, x, run_end, y, scale_, device);
      } else {
        done = enlarge(from, {x, y, run_end - x, 1}, scale_, device);
      }
      std::memcpy(before + x, now + x,
                  static_cast<std::size_t>(run_end - x) * sizeof(std::uint32_t));
      left = std::min(left, done.x);
      right = std::max(right, done.x + done.w);
      top = std::min(top, done.y);
      bottom = std::max(bottom, done.y + done.h);
      x = run_end;
    }
  }
  if (right <= left) {
    return {};
  }
  return {left, top, right - left, bottom - top};
}

PixelRect ScaledPicture::repaint(const Frame& device) {
  const Frame& from = picture_.frame();
  for (int y = 0; y < from.height; ++y) {
    std::memcpy(&shown_.frame().at(0, y), &from.at(0, y),
                static_cast<std::size_t>(from.width) * sizeof(std::uint32_t));
  }
  return enlarge(from, {0, 0, from.width, from.height}, scale_, device);
}

} // namespace quarnix
