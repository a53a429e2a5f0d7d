// A game record, the fonts, a canvas and the frame it draws into, with short ways to read back
// what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/queued_random.hpp"
#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/draw/frame.hpp"

namespace quarnix::testing {

inline constexpr std::uint32_t black = 0x000000;
inline constexpr std::uint32_t yellow = 0xFFFF00;
inline constexpr std::uint32_t green = 0x00FF00;
inline constexpr std::uint32_t cyan = 0x00FFFF;
inline constexpr std::uint32_t orange = 0xFF8000;
inline constexpr std::uint32_t magenta = 0xFF00FF;

using Pixels = std::vector<std::uint32_t>;

// The picture in a frame row by row, without what lies beyond its width.
inline Pixels copy_of(const Frame& frame) {
  Pixels out;
  out.reserve(static_cast<std::size_t>(Canvas::width) * Canvas::height);
  for (int y = 0; y < Canvas::height; ++y) {
    const std::uint32_t* row = &frame.at(0, y);
    out.insert(out.end(), row, row + Canvas::width);
  }
  return out;
}
inline Pixels copy_of(const FrameBuffer& picture) { return copy_of(picture.frame()); }

inline std::string hex(std::uint32_t colour) {
  std::ostringstream out;
  out << '#' << std::hex << std::uppercase << std::setw(6) << std::setfill('0')
      << (colour & 0xFFFFFFu);
  return out.str();
}

// "" when equal, otherwise where the first difference lies.
inline std::string first_difference(const Pixels& got, const Pixels& want) {
  for (std::size_t n = 0; n < got.size() && n < want.size(); ++n) {
    if (got[n] != want[n]) {
      const std::size_t x = n % Canvas::width;
      const std::size_t y = n / Canvas::width;
      return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) +
             "): " + hex(got[n]) + ", expected " + hex(want[n]);
    }
  }
  return got.size() == want.size() ? "" : "sizes differ";
}

struct CanvasTest : ::testing::Test {
  QueuedRandom random;
  Game game{random};
  Record& r = game.record;
  Fonts fonts;
  Canvas canvas{fonts};
  FrameBuffer picture{Canvas::width, Canvas::height};

  std::uint32_t px(int x, int y) const { return picture.at(x, y); }

  PixelRect draw(const ButtonLook& look = {}) { return canvas.draw(picture.frame(), r, look); }

  // What a canvas that has never drawn before makes of the record.
  Pixels fresh(const ButtonLook& look = {}) {
    Canvas other(fonts);
    FrameBuffer its(Canvas::width, Canvas::height);
    other.draw(its.frame(), r, look);
    return copy_of(its);
  }

  // A started game with every enemy, the ship, the shots and the labels hidden but those the
  // test shows: a plain black playfield inside the frame.
  void bare_play_field() {
    game.loadgame();
    r.Cmdstart.visible = false;
  }

  void place(int i, float left, float top) {
    EnemyBox& e = r.Picenemy[static_cast<std::size_t>(i)];
    e.left = left;
    e.top = top;
    e.visible = true;
  }
};

} // namespace quarnix::testing
