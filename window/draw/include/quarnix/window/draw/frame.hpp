// A frame to draw into: rows of 32-bit pixels held by someone else, and rectangles within it.
#pragma once

#include <cstdint>
#include <vector>

namespace quarnix {

// A rectangle of pixels; empty when w or h is 0.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Pixels are 0x00RRGGBB (SDL_PIXELFORMAT_XRGB8888), row-major, pitch pixels from one row to
// the next; the first width pixels of each of the height rows belong to the frame.
struct Frame {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;

  std::uint32_t& at(int x, int y) const {
    return pixels[static_cast<std::ptrdiff_t>(y) * pitch + x];
  }
  int pitch_bytes() const { return pitch * static_cast<int>(sizeof(std::uint32_t)); }
  friend bool operator==(const Frame&, const Frame&) = default;
};

// A frame in memory of its own, for pictures that nothing presents: screenshots, the console,
// tests and benchmarks.
class FrameBuffer {
public:
  FrameBuffer(int width, int height)
      : pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
        frame_{pixels_.data(), width, width, height} {}
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  const Frame& frame() const { return frame_; }
  const std::uint32_t* pixels() const { return frame_.pixels; }
  int pitch() const { return frame_.pitch; }
  std::uint32_t at(int x, int y) const { return frame_.at(x, y); }

private:
  std::vector<std::uint32_t> pixels_;
  Frame frame_;
};

} // namespace quarnix
