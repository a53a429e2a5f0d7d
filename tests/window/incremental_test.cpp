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
  canvas.draw(r);
  Pixels before = copyof(canvas);
  for (int n = 0; n < 400; ++n) {
    const ButtonLook look = stepper.step();
    const PixelRect changed = canvas.draw(r, look);
    const Pixels now = copyof(canvas);
    ASSERT_EQ(firstdifference(now, fresh(look)), "") << "after step " << n;
    // Outside the rectangle the draw reported, the picture is as it was.
    for (int y = 0; y < Canvas::height; ++y) {
      for (int x = 0; x < Canvas::width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * Canvas::width + x);
        const bool within = x >= changed.x && x < changed.x + changed.w && y >= changed.y &&
                            y < changed.y + changed.h;
        ASSERT_TRUE(within || now[i] == before[i]) << x << ", " << y << " after step " << n;
      }
    }
    before = now;
  }
}

// Memory lent to the canvas, with rows wider than the picture: what lies beyond the picture in
// each row must never be written.
struct Lent {
  static constexpr std::uint32_t untouched = 0xDEADBEEF;
  int pitch;
  Pixels memory;

  explicit Lent(int p)
      : pitch(p), memory(static_cast<std::size_t>(p) * Canvas::height, untouched) {}
  std::uint32_t* data() { return memory.data(); }
  // "" when nothing beyond the picture's width changed.
  std::string margins() const {
    for (int y = 0; y < Canvas::height; ++y) {
      for (int x = Canvas::width; x < pitch; ++x) {
        if (memory[static_cast<std::size_t>(y * pitch + x)] != untouched) {
          return "written at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
      }
    }
    return "";
  }
};

TEST_F(CanvasTest, DrawingIntoLentMemoryGivesTheCanvasOwnPixels) {
  game.loadgame();
  game.startgame();
  r.levelindex = 40;
  game.seuraavataso();
  // The same game drawn by a canvas that keeps its own memory throughout.
  Canvas own(fonts);
  Lent exact(Canvas::width);
  Lent wide(Canvas::width + 13);
  Stepper stepper(game, 20261222);
  for (int n = 0; n < 240; ++n) {
    // Switching mid-game, after draws that left their marks: into memory with wider rows,
    // from there into rows of exactly the picture's width, and back to memory of its own.
    if (n == 60) {
      canvas.drawinto(wide.data(), wide.pitch);
      EXPECT_TRUE(canvas.borrowed());
      ASSERT_EQ(firstdifference(copyof(canvas), copyof(own)), "") << "on switching";
    } else if (n == 120) {
      canvas.drawinto(exact.data(), exact.pitch);
    } else if (n == 180) {
      canvas.drawinto(nullptr, 0);
      EXPECT_FALSE(canvas.borrowed());
    }
    const ButtonLook look = stepper.step();
    const PixelRect want = own.draw(r, look);
    const std::uint32_t* drawnat = canvas.pixels();
    EXPECT_EQ(canvas.draw(r, look), want) << "after step " << n;
    ASSERT_EQ(canvas.pixels(), drawnat) << "a draw stays in the memory it has";
    ASSERT_EQ(firstdifference(copyof(canvas), copyof(own)), "") << "after step " << n;
    ASSERT_EQ(wide.margins(), "") << "after step " << n;
  }
  EXPECT_EQ(firstdifference(copyof(canvas), fresh()), "");
  // The memory left behind keeps the picture of when the canvas left it, and is not drawn into.
  const Pixels left = exact.memory;
  r.Picown.left += 300;
  canvas.draw(r);
  EXPECT_EQ(exact.memory, left);
}

TEST_F(CanvasTest, LentMemoryIsDrawnInFullAfterInvalidating) {
  game.loadgame();
  game.startgame();
  canvas.draw(r);
  Lent wide(Canvas::width + 3);
  canvas.drawinto(wide.data(), wide.pitch);
  std::fill(wide.memory.begin(), wide.memory.end(), Lent::untouched);
  canvas.invalidate();
  EXPECT_EQ(canvas.draw(r), (PixelRect{0, 0, Canvas::width, Canvas::height}));
  EXPECT_EQ(firstdifference(copyof(canvas), fresh()), "");
  EXPECT_EQ(wide.margins(), "");
  EXPECT_EQ(
      canvas.at(Canvas::width - 1, Canvas::height - 1),
      wide.memory[static_cast<std::size_t>((Canvas::height - 1) * wide.pitch + Canvas::width - 1)]);
  EXPECT_THROW(canvas.drawinto(wide.data(), Canvas::width - 1), std::invalid_argument);
  EXPECT_EQ(canvas.pixels(), wide.data()) << "a refused switch changes nothing";
}

TEST_F(CanvasTest, ADrawReportsTheRectangleThatChanged) {
  game.loadgame();
  game.startgame();
  const PixelRect first = canvas.draw(r);
  EXPECT_EQ(first, (PixelRect{0, 0, Canvas::width, Canvas::height}));
  EXPECT_TRUE(canvas.draw(r).empty()) << "nothing changed, nothing to present";
  const Pixels before = copyof(canvas);
  r.Picown.left += 120;
  const PixelRect changed = canvas.draw(r);
  ASSERT_FALSE(changed.empty());
  const Pixels after = copyof(canvas);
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
  EXPECT_EQ(canvas.draw(r), first);
  EXPECT_EQ(copyof(canvas), after);
}

} // namespace
} // namespace quarnix::testing
