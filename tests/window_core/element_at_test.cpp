// The element under a point: top layer over labels, later over earlier, lines and hidden never.
#include <gtest/gtest.h>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/core/element_at.hpp"

namespace quarnix {
namespace {

using namespace element;

// A mid-game scene. In the ship's row Picenemy(0) lies under the ship's left part and
// Picenemy(7) over its right part; Picenemy(10) stands alone with Picenemy(11) over its corner;
// Picenemy(1) covers the right end of the Start button, Picenemy(3) part of Hi-Score:;
// Picenemy(20) is hidden.
Record scene() {
  Record r;
  auto put = [&r](int i, float left, float top, bool visible = true) {
    r.Picenemy[static_cast<std::size_t>(i)] = {left, top, visible};
  };
  r.Picown = {4920, true};
  put(0, 4620, 7680);
  put(7, 5235, 7680);
  put(10, 3000, 3000);
  put(11, 3300, 3300);
  put(1, 5800, 4320);
  put(20, 7000, 5000, false);
  put(3, 8400, 240); // over the right part of Hi-Score:
  r.Cmdstart.visible = true;
  r.Lblscore1.visible = r.Lblscore2.visible = r.Lbllevel1.visible = r.Lbllevel2.visible = true;
  r.Lblhigh1.visible = r.Lblhigh2.visible = true;
  r.Lblenergy = {15, true};
  r.Line2[0] = {6000, 6000, 3000, 3240, true};
  return r;
}

struct Case {
  const char* what;
  float x, y;
  ElementId expected;
};

TEST(ElementAt, FindsTheFrontmostShownElementHoldingThePoint) {
  const Record r = scene();
  const Case cases[] = {
      {"enemy 0 where the ship is not", 4700, 7700, Picenemy(0)},
      {"the ship over enemy 0", 5000, 7700, Picown},
      {"enemy 7 over the ship", 5300, 7700, Picenemy(7)},
      {"the ship's top row over enemy 0", 5100, 7680, Picown},
      {"higher enemy over lower", 3350, 3350, Picenemy(11)},
      {"lower enemy where the higher is not", 3100, 3100, Picenemy(10)},
      {"box holds its left and top edges", 3000, 3000, Picenemy(10)},
      {"box holds its last pixel", 3600, 3270, Picenemy(10)},
      {"box ends before left + width", 3000 + 615, 3100, Frmquarnix},
      {"box ends before top + height", 3100, 3000 - 15, Frmquarnix},
      {"enemy 1 over the Start button", 5900, 4400, Picenemy(1)},
      {"the Start button over the background", 4500, 4400, Cmdstart},
      {"a label", 3000, 200, Lblotsikko},
      {"Level: over the lower part of Score:", 200, 300, Lbllevel1},
      {"Score: above the level label", 200, 100, Lblscore1},
      {"the level number over the score number", 1000, 300, Lbllevel2},
      {"an enemy over a label", 8500, 400, Picenemy(3)},
      {"the label beside the enemy", 8300, 400, Lblhigh1},
      {"the energy bar over Hi-Score:", 7800, 245, Lblenergy},
      {"a narrow bar leaves the rest to what is under it", 7815, 150, Frmquarnix},
      {"a hidden enemy is never found", 7100, 5100, Frmquarnix},
      {"a hidden label is never found", 4400, 3900, Frmquarnix},
      {"a frame line is never found", 2000, 720, Frmquarnix},
      {"a shown shot line is never found", 6000, 3100, Frmquarnix},
      {"the bare window", 1500, 5000, Frmquarnix},
      {"beyond the designed area", 12000, 500, Frmquarnix},
      {"left of the window", -15, 300, Frmquarnix},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(element_at(r, c.x, c.y), c.expected) << c.what;
  }
}

TEST(ElementAt, ShowingAnElementMakesItFindable) {
  Record r = scene();
  r.Lblgameover.visible = true;
  r.Picenemy[20].visible = true;
  r.Cmdstart.visible = false;
  EXPECT_EQ(element_at(r, 4400, 3900), Lblgameover);
  EXPECT_EQ(element_at(r, 7100, 5100), Picenemy(20));
  EXPECT_EQ(element_at(r, 4500, 4400), Frmquarnix);
}

TEST(ElementAt, PixelsAreTakenAtTheirUpperLeftCorner) {
  const Record r = scene();
  // The ship spans pixels 328 to 368 of row 512; pixel 369 is past it.
  Record alone;
  alone.Picown = {4920, true};
  EXPECT_EQ(element_at_pixel(alone, 327, 520), Frmquarnix);
  EXPECT_EQ(element_at_pixel(alone, 328, 512), Picown);
  EXPECT_EQ(element_at_pixel(alone, 368, 552), Picown);
  EXPECT_EQ(element_at_pixel(alone, 369, 520), Frmquarnix);
  EXPECT_EQ(element_at_pixel(alone, 340, 553), Frmquarnix);
  EXPECT_EQ(element_at_pixel(r, 200, 200), Picenemy(10));
}

} // namespace
} // namespace quarnix
