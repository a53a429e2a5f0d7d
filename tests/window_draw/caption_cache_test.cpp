// A caption is rendered once per slot and again only when it changes.
#include <gtest/gtest.h>

#include "quarnix/window/draw/caption_cache.hpp"

namespace quarnix::testing {
namespace {

// renders() counts over the whole cache, not per slot, so the expected 1, 2 and 3 depend on the
// order of the calls.
TEST(CaptionCache, RendersACaptionOnceUntilItChanges) {
  const Fonts fonts;
  CaptionCache cache(fonts);
  const TextStyle style{FontFace::label16, 0xFFFF00, 0x000000, false};
  const int slot = element_slot(element::Lblscore2);
  const int width = cache.block(slot, " 0", style).width;
  cache.block(slot, " 0", style);
  EXPECT_EQ(cache.renders(), 1);
  EXPECT_GT(cache.block(slot, " 10", style).width, width);
  EXPECT_EQ(cache.renders(), 2);
  // Another slot keeps its own caption.
  cache.block(element_slot(element::Lblhigh2), " 0", style);
  // This repeat adds no render, as drawing the other slot left " 10" in place here. The third
  // render is the other slot's " 0".
  cache.block(slot, " 10", style);
  EXPECT_EQ(cache.renders(), 3);
}

TEST(CaptionCache, AnAccessMarkIsDroppedAndTheLetterAfterItNoted) {
  struct Case {
    const char* caption;
    const char* text;
    std::size_t letter;
  };
  // The letter is a zero-based index into the text without its mark: in "Save as" the a is at 5. A
  // doubled ampersand gives one plain "&" and no letter, and one at the end is dropped.
  for (const Case c : {Case{"&Start", "Start", 0}, Case{"&New game", "New game", 0},
                       Case{"Save &as", "Save as", 5}, Case{"R&&D", "R&D", std::string::npos},
                       Case{"end&", "end", std::string::npos}}) {
    const AccessText got = access_text(c.caption);
    EXPECT_EQ(got.text, c.text) << c.caption;
    EXPECT_EQ(got.letter, c.letter) << c.caption;
  }
}

} // namespace
} // namespace quarnix::testing
