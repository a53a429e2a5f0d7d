// Repainting only what changed gives the same pixels as painting everything, state after state.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "canvas_fixture.hpp"

namespace quarnix::testing {
namespace {

// Moves the record on by one random step: a procedure of the game, or a field set to a value
// a script could give it, sensible or not.
class Stepper {
public:
  explicit Stepper(Game& game, unsigned seed) : game_(game), rng_(seed) {}

  ButtonLook step() {
    Record& r = game_.record;
    switch (pick(12)) {
    case 0:
    case 1:
    case 2:
      game_.maintick();
      break;
    case 3:
      game_.ammus();
      break;
    case 4:
      game_.shottick(pick(3));
      break;
    case 5:
      r.Picown.left = anyplace();
      r.Picown.visible = pick(4) != 0;
      break;
    case 6: {
      EnemyBox& e = r.Picenemy[static_cast<std::size_t>(pick(enemyslots))];
      e.left = anyplace();
      e.top = anyplace();
      e.visible = pick(3) != 0;
      break;
    }
    case 7: {
      ShotLine& s = r.Line2[static_cast<std::size_t>(pick(shotslots))];
      s.x1 = anyplace();
      s.x2 = pick(2) == 0 ? s.x1 : anyplace();
      s.y1 = anyplace();
      s.y2 = anyplace();
      s.visible = pick(3) != 0;
      break;
    }
    case 8:
      r.Lblenergy.width = pick(2) == 0 ? static_cast<float>(15 * pick(169)) : anyplace();
      r.Lblenergy.visible = pick(4) != 0;
      break;
    case 9: {
      NumberLabel* labels[] = {&r.Lblscore2, &r.Lbllevel2, &r.Lblhigh2};
      NumberLabel& l = *labels[pick(3)];
      l.caption = pick(4) == 0 ? std::string() : " " + std::to_string(pick(40000));
      l.visible = pick(4) != 0;
      break;
    }
    case 10: {
      Label* labels[] = {&r.Lblscore1, &r.Lbllevel1, &r.Lblhigh1, &r.Lblgameover};
      labels[pick(4)]->visible = pick(2) != 0;
      r.Cmdstart.visible = pick(2) != 0;
      r.Cmdnew.visible = pick(2) != 0;
      break;
    }
    default:
      if (pick(3) == 0) {
        game_.peliloppu();
      } else {
        game_.newgame();
        game_.startgame();
      }
      break;
    }
    const ElementId buttons[] = {element::Cmdstart, element::Cmdnew, element::Picown};
    ButtonLook look;
    if (pick(3) == 0) {
      look.pressed = buttons[pick(3)];
    }
    if (pick(2) == 0) {
      look.focused = buttons[pick(3)];
    }
    return look;
  }

private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // Mostly places on and near the canvas in whole and odd twips, now and then the far-off,
  // infinite and NaN values that only a script sets.
  float anyplace() {
    switch (pick(10)) {
    case 0:
      return std::numeric_limits<float>::quiet_NaN();
    case 1:
      return pick(2) == 0 ? std::numeric_limits<float>::infinity() : -3.0e38f;
    case 2:
      return static_cast<float>(pick(12000) - 1000);
    default:
      return static_cast<float>(15 * (pick(760) - 40));
    }
  }

  Game& game_;
  std::mt19937 rng_;
};

TEST_F(CanvasTest, EveryIncrementalPictureEqualsAFreshOne) {
  game.loadgame();
  game.startgame();
  r.levelindex = 40;
  game.seuraavataso();
  Stepper stepper(game, 20260101);
  draw();
  Pixels before = copy_of(picture);
  for (int n = 0; n < 400; ++n) {
    const ButtonLook look = stepper.step();
    const PixelRect changed = draw(look);
    const Pixels now = copy_of(picture);
    ASSERT_EQ(first_difference(now, fresh(look)), "") << "after step " << n;
    // Outside the rectangles the draw repainted, the picture is as it was, and the rectangle
    // it reported holds them all.
    const auto parts = canvas.repainted();
    PixelRect box{};
    if (!parts.empty()) {
      int x1 = 0, y1 = 0;
      box = {Canvas::width, Canvas::height, 0, 0};
      for (const PixelRect& p : parts) {
        box.x = std::min(box.x, p.x);
        box.y = std::min(box.y, p.y);
        x1 = std::max(x1, p.x + p.w);
        y1 = std::max(y1, p.y + p.h);
      }
      box.w = x1 - box.x;
      box.h = y1 - box.y;
    }
    ASSERT_EQ(box, changed) << "after step " << n;
    for (int y = 0; y < Canvas::height; ++y) {
      for (int x = 0; x < Canvas::width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * Canvas::width + x);
        const bool within = std::any_of(parts.begin(), parts.end(), [&](const PixelRect& p) {
          return x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
        });
        ASSERT_TRUE(within || now[i] == before[i]) << x << ", " << y << " after step " << n;
      }
    }
    before = now;
  }
}

// A frame of someone else's, with rows wider than the picture: what lies beyond the picture in
// each row must never be written.
struct Handed {
  static constexpr std::uint32_t untouched = 0xDEADBEEF;
  Pixels memory;
  Frame frame;

  explicit Handed(int pitch)
      : memory(static_cast<std::size_t>(pitch) * Canvas::height, untouched),
        frame(Frame{memory.data(), pitch, Canvas::width, Canvas::height}) {}
  // "" when nothing beyond the picture's width changed.
  std::string margins() const {
    for (int y = 0; y < Canvas::height; ++y) {
      for (int x = Canvas::width; x < frame.pitch; ++x) {
        if (frame.at(x, y) != untouched) {
          return "written at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
      }
    }
    return "";
  }
};

TEST_F(CanvasTest, AnotherFrameIsDrawnWholeAndThenOnlyWhereItChanged) {
  game.loadgame();
  game.startgame();
  r.levelindex = 40;
  game.seuraavataso();
  // The same game drawn by a canvas that keeps to one frame throughout.
  Canvas steady(fonts);
  FrameBuffer its(Canvas::width, Canvas::height);
  Handed exact(Canvas::width);
  Handed wide(Canvas::width + 13);
  Stepper stepper(game, 20261222);
  const Frame* into = &picture.frame();
  for (int n = 0; n < 240; ++n) {
    // Switching mid-game, after draws that left their marks: into a frame with wider rows,
    // from there into rows of exactly the picture's width, and back to the first.
    const bool switching = n == 60 || n == 120 || n == 180;
    if (n == 60) {
      into = &wide.frame;
    } else if (n == 120) {
      into = &exact.frame;
    } else if (n == 180) {
      into = &picture.frame();
    }
    const ButtonLook look = stepper.step();
    const PixelRect want = steady.draw(its.frame(), r, look);
    const PixelRect got = canvas.draw(*into, r, look);
    if (switching) {
      EXPECT_EQ(got, (PixelRect{0, 0, Canvas::width, Canvas::height})) << "after step " << n;
    } else {
      EXPECT_EQ(got, want) << "after step " << n;
    }
    ASSERT_EQ(first_difference(copy_of(*into), copy_of(its)), "") << "after step " << n;
    ASSERT_EQ(wide.margins(), "") << "after step " << n;
  }
  EXPECT_EQ(first_difference(copy_of(picture), fresh()), "");
  // A frame left behind keeps the picture of when the canvas left it, and is not drawn into.
  const Pixels left = exact.memory;
  r.Picown.left += 300;
  draw();
  EXPECT_EQ(exact.memory, left);
}

TEST_F(CanvasTest, AFrameIsDrawnWholeAfterInvalidatingAndASmallerOneIsRefused) {
  game.loadgame();
  game.startgame();
  Handed wide(Canvas::width + 3);
  canvas.draw(wide.frame, r);
  std::fill(wide.memory.begin(), wide.memory.end(), Handed::untouched);
  canvas.invalidate();
  EXPECT_EQ(canvas.draw(wide.frame, r), (PixelRect{0, 0, Canvas::width, Canvas::height}));
  EXPECT_EQ(first_difference(copy_of(wide.frame), fresh()), "");
  EXPECT_EQ(wide.margins(), "");
  // Too narrow, too short, rows closer than the picture's width: refused, nothing drawn.
  for (Frame smaller :
       {Frame{wide.memory.data(), wide.frame.pitch, Canvas::width - 1, Canvas::height},
        Frame{wide.memory.data(), wide.frame.pitch, Canvas::width, Canvas::height - 1},
        Frame{wide.memory.data(), Canvas::width - 1, Canvas::width, Canvas::height}}) {
    EXPECT_THROW(canvas.draw(smaller, r), std::invalid_argument);
  }
  r.Picown.left += 300;
  const Pixels before = wide.memory;
  EXPECT_THROW(
      canvas.draw(Frame{wide.memory.data(), Canvas::width - 1, Canvas::width, Canvas::height}, r),
      std::invalid_argument);
  EXPECT_EQ(wide.memory, before) << "a refused frame is not drawn into";
  EXPECT_FALSE(canvas.draw(wide.frame, r).empty()) << "the ship's move is still to be drawn";
}

TEST_F(CanvasTest, ADrawReportsTheRectangleThatChanged) {
  game.loadgame();
  game.startgame();
  const PixelRect first = draw();
  EXPECT_EQ(first, (PixelRect{0, 0, Canvas::width, Canvas::height}));
  EXPECT_TRUE(draw().empty()) << "nothing changed, nothing to present";
  const Pixels before = copy_of(picture);
  r.Picown.left += 120;
  const PixelRect changed = draw();
  ASSERT_FALSE(changed.empty());
  const Pixels after = copy_of(picture);
  for (int y = 0; y < Canvas::height; ++y) {
    for (int x = 0; x < Canvas::width; ++x) {
      const std::size_t n = static_cast<std::size_t>(y * Canvas::width + x);
      const bool within = x >= changed.x && x < changed.x + changed.w && y >= changed.y &&
                          y < changed.y + changed.h;
      if (!within) {
        ASSERT_EQ(after[n], before[n]) << x << ", " << y;
      }
    }
  }
  // The ship's old and new columns are in it, and not the whole canvas.
  EXPECT_LE(changed.x, 328);
  EXPECT_GE(changed.x + changed.w, 336 + 41);
  EXPECT_LT(changed.w * changed.h, Canvas::width * Canvas::height / 10);
  canvas.invalidate();
  EXPECT_EQ(draw(), first);
  EXPECT_EQ(copy_of(picture), after);
}

} // namespace
} // namespace quarnix::testing
