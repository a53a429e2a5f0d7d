// The screenshot line hands the record and the file name to the action the program injected.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "quarnix/script/script_runner.hpp"

namespace quarnix::script::testing {
namespace {

// What the injected action saw in one call. The two fields are copied out because the record is
// passed by reference and later lines change it, while the checks run only after the last line.
struct Shot {
  std::string path;
  float ship_left;
  bool ship_visible;
};

TEST(SimScreenshot, PassesTheCurrentRecordAndPathEachTime) {
  std::vector<Shot> shots;
  std::ostringstream out;
  Runner runner(out, [&shots](const Record& record, const std::string& path) {
    shots.push_back({path, record.Picown.left, record.Picown.visible});
    // The returned string becomes the result of the line, so an empty one counts as success.
    return std::string();
  });
  ASSERT_EQ(runner.run_line("screenshot before.png"), "");
  ASSERT_EQ(runner.run_line("startgame"), "");
  ASSERT_EQ(runner.run_line("pointermove 700"), "");
  // One call from the first line and two from this one make three shots. The trailing comment must
  // not end up in the path, which shots[2] checks.
  ASSERT_EQ(runner.run_line("repeat 2 screenshot shots/after.png # twice"), "");
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].path, "before.png");
  EXPECT_EQ(shots[0].ship_left, 4920.0f);
  EXPECT_FALSE(shots[0].ship_visible);
  EXPECT_EQ(shots[2].path, "shots/after.png");
  EXPECT_EQ(shots[2].ship_left, 700.0f);
  EXPECT_TRUE(shots[2].ship_visible);
  EXPECT_EQ(out.str(), "");
}

TEST(SimScreenshot, AFailedWriteIsTheLinesError) {
  std::ostringstream out;
  Runner runner(out, [](const Record&, const std::string& path) {
    return "cannot write '" + path + "': No such file or directory";
  });
  EXPECT_EQ(runner.run_line("screenshot missing/dir/x.png"),
            "cannot write 'missing/dir/x.png': No such file or directory");
}

TEST(SimScreenshot, ABadLineNeverReachesTheAction) {
  int calls = 0;
  std::ostringstream out;
  Runner runner(out, [&calls](const Record&, const std::string&) {
    ++calls;
    return std::string();
  });
  EXPECT_NE(runner.run_line("screenshot x.bmp"), "");
  EXPECT_NE(runner.run_line("screenshot a.png b.png"), "");
  // The count must be refused before the first repetition; refused part way through, the line
  // would already have raised calls above 0.
  EXPECT_NE(runner.run_line("repeat 10000001 screenshot a.png"), "");
  EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace quarnix::script::testing
