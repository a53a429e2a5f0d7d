// The loop's small parts: how long it sleeps before a tick, and the pointer's show/hide count.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "quarnix/window/platform/pointer_counter.hpp"
#include "quarnix/window/platform/wait_timeout.hpp"

namespace quarnix {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

TEST(WaitTimeout, RoundsUpToWholeMillisecondsSoTheLoopNeverWakesEarly) {
  const nanoseconds now = 5s;
  struct Row {
    nanoseconds deadline;
    int ms;
  } rows[] = {
      {now - 3ms, 0},
      {now, 0},
      {now + 1ns, 1},
      {now + 1ms, 1},
      {now + 1ms + 1ns, 2},
      {now + 15'625'000ns, 16},
      {now + nanoseconds(std::numeric_limits<int>::max()) * 1'000'000 * 4,
       std::numeric_limits<int>::max()},
      {nanoseconds::max(), -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(wait_timeout_ms(row.deadline, now), row.ms) << (row.deadline - now).count() << " ns";
  }
}

TEST(PointerCounter, HidesOnTheFirstHideAndShowsOnlyWhenEveryHideIsMatched) {
  std::vector<bool> applied;
  PointerCounter pointer([&](bool shown) { applied.push_back(shown); });
  EXPECT_TRUE(pointer.shown());
  EXPECT_EQ(pointer.showcursor(false), -1); // Start
  EXPECT_EQ(pointer.showcursor(true), 0);   // game over
  EXPECT_EQ(applied, (std::vector<bool>{false, true}));

  applied.clear();
  EXPECT_EQ(pointer.showcursor(false), -1);
  EXPECT_EQ(pointer.showcursor(false), -2);
  EXPECT_EQ(pointer.showcursor(true), -1);
  EXPECT_FALSE(pointer.shown());
  EXPECT_EQ(pointer.showcursor(true), 0);
  EXPECT_EQ(applied, (std::vector<bool>{false, true}));

  // A show before any hide leaves it shown; the hide after it only brings the count back.
  applied.clear();
  EXPECT_EQ(pointer.showcursor(true), 1);
  EXPECT_EQ(pointer.showcursor(false), 0);
  EXPECT_TRUE(pointer.shown());
  EXPECT_TRUE(applied.empty());
}

} // namespace
} // namespace quarnix
