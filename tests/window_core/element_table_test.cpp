// The designed table against the record's first values, and the orders built from it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_view.hpp"
#include "quarnix/window/core/stacking_order.hpp"

namespace quarnix {
namespace {

// Surface elements come first, then top ones. The result is complete only because the two orders
// together cover every slot, which the next test checks; the table-wide loops further down rely on
// that, since an element in neither order would be skipped without a failure.
std::vector<ElementId> every_element() {
  std::vector<ElementId> all(surface_order.begin(), surface_order.end());
  all.insert(all.end(), top_order.begin(), top_order.end());
  return all;
}

TEST(ElementTable, TheTwoOrdersHoldEveryElementOnceEachInItsOwnLayer) {
  std::set<int> slots;
  for (ElementId id : surface_order) {
    EXPECT_EQ(design(id).layer, Layer::surface) << id;
    EXPECT_TRUE(design(id).kind == ElementKind::label || design(id).kind == ElementKind::line)
        << id;
    slots.insert(element_slot(id));
  }
  for (ElementId id : top_order) {
    EXPECT_EQ(design(id).layer, Layer::top) << id;
    EXPECT_TRUE(design(id).kind == ElementKind::picture || design(id).kind == ElementKind::button)
        << id;
    slots.insert(element_slot(id));
  }
  // Both loops fill one set, so a repeated element adds nothing to its size. With element_count
  // distinct integers, the lowest 0 and the highest element_count - 1, no slot can be missing. The
  // size is asserted first because an empty set has no first or last value to read.
  ASSERT_EQ(slots.size(), static_cast<std::size_t>(element_count));
  EXPECT_EQ(*slots.begin(), 0);
  EXPECT_EQ(*slots.rbegin(), element_count - 1);
}

TEST(ElementTable, TheShipAndStartSitBetweenTheFirstEnemyAndTheRest) {
  // 88 is 85 enemies, the ship and two buttons. The size is asserted because the indexing below
  // runs up to 87.
  ASSERT_EQ(top_order.size(), 88u);
  EXPECT_EQ(top_order[0], element::Picenemy(0));
  EXPECT_EQ(top_order[1], element::Picown);
  EXPECT_EQ(top_order[2], element::Cmdstart);
  // From 1 on, an enemy sits two places after its index, as the ship and Start come ahead of it:
  // Picenemy(1) is at 3 and Picenemy(84) at 86, which leaves 87 for New game.
  for (int i = 1; i < 85; ++i) {
    EXPECT_EQ(top_order[static_cast<std::size_t>(i + 2)], element::Picenemy(i));
  }
  EXPECT_EQ(top_order[87], element::Cmdnew);
}

// The window is created with every element at its designed value, which are also the record's
// first values: the two must agree element by element.
TEST(ElementTable, DesignedValuesAreTheRecordsFirstValues) {
  const Record first;
  for (ElementId id : every_element()) {
    const ElementDesign& d = design(id);
    const ElementView v = element_view(first, id);
    EXPECT_EQ(v.visible, d.shown_at_start) << id;
    EXPECT_EQ(v.caption, d.caption) << id;
    // A line is placed by its two end points and everything else by its box, so only the matching
    // fields are compared. Exact float comparison works because the designed values are whole
    // numbers small enough to convert without rounding.
    if (d.kind == ElementKind::line) {
      EXPECT_EQ(v.x1, static_cast<float>(d.x1)) << id;
      EXPECT_EQ(v.y1, static_cast<float>(d.y1)) << id;
      EXPECT_EQ(v.x2, static_cast<float>(d.x2)) << id;
      EXPECT_EQ(v.y2, static_cast<float>(d.y2)) << id;
    } else {
      EXPECT_EQ(v.box.left, static_cast<float>(d.left)) << id;
      EXPECT_EQ(v.box.top, static_cast<float>(d.top)) << id;
      EXPECT_EQ(v.box.width, static_cast<float>(d.width)) << id;
      EXPECT_EQ(v.box.height, static_cast<float>(d.height)) << id;
    }
  }
}

TEST(ElementTable, StartScreenShowsOnlyTitleCreditsFrameAndStart) {
  std::set<int> shown;
  for (ElementId id : every_element()) {
    if (design(id).shown_at_start) {
      shown.insert(element_slot(id));
    }
  }
  // Whole sets are compared, so an element wrongly shown fails just as one wrongly hidden does.
  std::set<int> expected;
  for (ElementId id :
       {element::Lblotsikko, element::Lblcopy, element::Lblwritten, element::Line1(0),
        element::Line1(1), element::Line1(2), element::Line1(3), element::Cmdstart}) {
    expected.insert(element_slot(id));
  }
  EXPECT_EQ(shown, expected);
}

// What the record changes must be exactly what the table says varies; a fixed element that
// read a record field, or a varying one that did not, would show here.
TEST(ElementTable, OnlyWhatTheTableCallsVaryingFollowsTheRecord) {
  // Each varying field must end up different from its first value, or it would look fixed. Offsets
  // and negated flags ensure that from whatever they start at; the plain captions and flags need
  // the first record to hold something else.
  Record changed;
  for (auto& e : changed.Picenemy) {
    e = {e.left + 15, e.top + 30, !e.visible};
  }
  changed.Picown = {changed.Picown.left + 15, !changed.Picown.visible};
  for (auto& s : changed.Line2) {
    s = {s.x1 + 15, s.x2 + 15, s.y1 - 360, s.y2 - 360, !s.visible};
  }
  changed.Lbllevel2 = {" 7", true};
  changed.Lblscore2 = {" 12", true};
  changed.Lblhigh2 = {" 99", true};
  changed.Lblscore1.visible = changed.Lbllevel1.visible = changed.Lblhigh1.visible = true;
  changed.Lblgameover.visible = true;
  changed.Lblenergy = {15, true};
  changed.Cmdstart.visible = false;
  changed.Cmdnew.visible = true;

  const Record first;
  for (ElementId id : every_element()) {
    const Varies& var = design(id).varies;
    const ElementView a = element_view(first, id);
    const ElementView b = element_view(changed, id);
    EXPECT_EQ(a.visible != b.visible, var.visible) << id;
    EXPECT_EQ(a.box.left != b.box.left, var.left) << id;
    EXPECT_EQ(a.box.top != b.box.top, var.top) << id;
    EXPECT_EQ(a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2, var.ends) << id;
    EXPECT_EQ(a.box.width != b.box.width, var.width) << id;
    EXPECT_EQ(a.caption != b.caption, var.caption) << id;
    // Height has no flag to match: it must stay equal even where the width follows the record.
    EXPECT_EQ(a.box.height, b.box.height) << id;
  }
}

TEST(ElementTable, FrameAndEnergyBarLineUpWithThePlayfield) {
  EXPECT_EQ(design(element::Line1(0)).y1, frametop);
  EXPECT_EQ(design(element::Line1(1)).x1, frameleft);
  EXPECT_EQ(design(element::Line1(2)).x1, frameright);
  EXPECT_EQ(design(element::Line1(3)).y1, framebottom);
  const ElementDesign& bar = design(element::Lblenergy);
  EXPECT_EQ(bar.left + bar.width, frameright);
  // Every designed place and size is whole pixels.
  for (ElementId id : every_element()) {
    const ElementDesign& d = design(id);
    // All eight numbers are checked whatever the kind, so those a kind does not use must be
    // multiples too; zero passes.
    for (int v : {d.left, d.top, d.width, d.height, d.x1, d.y1, d.x2, d.y2}) {
      EXPECT_EQ(v % twips_per_pixel, 0) << id;
    }
  }
}

TEST(ElementTable, FontsAndImages) {
  for (ElementId id : surface_order) {
    const ElementDesign& d = design(id);
    if (d.kind == ElementKind::label && id != element::Lblenergy) {
      EXPECT_TRUE(d.font_pixels == 16 || d.font_pixels == 19 || d.font_pixels == 32) << id;
    }
  }
  EXPECT_EQ(design(element::Lblotsikko).font_pixels, 32);
  EXPECT_EQ(design(element::Lblgameover).font_pixels, 19);
  // The three enemy samples agree with the index modulo 5: 0 leaves 0, 84 leaves 4 and 81 leaves
  // 1.
  EXPECT_EQ(design(element::Picenemy(0)).picture, Picture::enemyimage0);
  EXPECT_EQ(design(element::Picenemy(84)).picture, Picture::enemyimage4);
  EXPECT_EQ(design(element::Picenemy(81)).picture, Picture::enemyimage1);
  EXPECT_EQ(design(element::Picown).picture, Picture::shipimage);
  EXPECT_EQ(element_name(element::Picenemy(81)), "Picenemy(81)");
  EXPECT_EQ(element_name(element::Lblgameover), "Lblgameover");
}

} // namespace
} // namespace quarnix
