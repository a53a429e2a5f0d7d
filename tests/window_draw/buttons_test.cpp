// Buttons: raised, sunken while pressed, a dotted mark while focused, the access letter marked.
#include <algorithm>

#include "canvas_fixture.hpp"

namespace quarnix::testing {
namespace {

// Cmdstart covers columns 296 to 400 and rows 288 to 312.
constexpr int bx = 296, by = 288, bw = 105, bh = 25;

TEST_F(CanvasTest, PressedAndFocusedButtonsDifferFromPlainOnesOnlyOnTheButton) {
  game.loadgame();
  draw();
  const Pixels plain = copy_of(picture);
  // Raised: light upper-left edge, dark lower-right edge, the face inside.
  EXPECT_EQ(px(bx, by), 0xFFFFFFu);
  EXPECT_EQ(px(bx + bw - 1, by + bh - 1), black);
  EXPECT_EQ(px(bx + bw - 2, by + bh - 2), 0x808080u);
  EXPECT_EQ(px(bx + 5, by + 5), orange);

  draw({element::Cmdstart, std::nullopt});
  const Pixels pressed = copy_of(picture);
  EXPECT_EQ(px(bx, by), black) << "sunken: the dark edge is upper-left";
  EXPECT_EQ(px(bx + bw - 1, by + bh - 1), 0xFFFFFFu);

  draw({std::nullopt, element::Cmdstart});
  const Pixels focused = copy_of(picture);
  // A dotted mark inside the bevel: dots with face between them.
  int dots = 0;
  for (int x = bx + 4; x < bx + bw - 4; ++x) {
    dots += px(x, by + 4) == black ? 1 : 0;
  }
  EXPECT_GT(dots, 40);
  EXPECT_LT(dots, 60);

  // Only the button's own pixels change.
  for (const Pixels* other : {&pressed, &focused}) {
    for (int y = 0; y < Canvas::height; ++y) {
      for (int x = 0; x < Canvas::width; ++x) {
        const bool on_button = x >= bx && x < bx + bw && y >= by && y < by + bh;
        const std::size_t n = static_cast<std::size_t>(y * Canvas::width + x);
        if (!on_button) {
          ASSERT_EQ((*other)[n], plain[n]) << x << ", " << y;
        }
      }
    }
  }
  EXPECT_NE(pressed, plain);
  EXPECT_NE(focused, plain);
  EXPECT_NE(pressed, focused);

  // The look of a hidden button, or of a focused picture box, shows nothing.
  draw({element::Picown, element::Picenemy(0)});
  EXPECT_EQ(copy_of(picture), plain);
}

TEST_F(CanvasTest, TheAccessLetterIsUnderlinedAndTheAmpersandNotDrawn) {
  game.loadgame();
  draw();
  // Rows of the caption that hold ink, and the longest dark run on any of them.
  int longest_run = 0;
  int run_row = -1;
  int run_start = -1;
  int ink_first = Canvas::width;
  for (int y = by + 2; y < by + bh - 2; ++y) {
    int run = 0;
    for (int x = bx + 2; x < bx + bw - 2; ++x) {
      const bool dark = (px(x, y) & 0xFF0000u) < 0x800000u;
      if (dark) {
        ink_first = std::min(ink_first, x);
      }
      run = dark ? run + 1 : 0;
      if (run > longest_run) {
        longest_run = run;
        run_row = y;
        run_start = x - run + 1;
      }
    }
  }
  // The underline is a run as wide as the "S" (about 7 pixels of 11-pixel text) under it, at
  // the left end of the caption: nothing is drawn before the S, so no "&" either.
  EXPECT_GE(longest_run, 5);
  EXPECT_LE(longest_run, 9);
  EXPECT_LE(run_start - ink_first, 1);
  // Below the letters: no ink on the rows under the underline.
  for (int x = bx + 2; x < bx + bw - 2; ++x) {
    EXPECT_EQ(px(x, run_row + 1), orange) << x;
  }
}

} // namespace
} // namespace quarnix::testing
