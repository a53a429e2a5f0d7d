// Lines put together at random from the console's own words and some bad ones: a line either
// runs or is refused whole, and the console never crashes (run under the sanitizers).
#include <array>
#include <random>
#include <string>

#include "runner_fixture.hpp"

namespace quarnix::script::testing {
namespace {

// Feeds 20000 random lines to one console and checks that a refused line leaves no trace. The
// words here mix commands, field paths and values with forms the console refuses, and the test
// strings up to five of them into a line. The state is captured before run_line; if that returns a
// message, the state afterwards must be equal. One runner lives through all the lines, so each
// meets whatever the earlier ones left. The array size must follow the list: a shorter list would
// leave null pointers at the end, which a std::string cannot append.
constexpr std::array<const char*, 57> vocabulary{"loadgame",
                                                 "startgame",
                                                 "newgame",
                                                 "maintick",
                                                 "clickfire",
                                                 "randomtick",
                                                 "ammus",
                                                 "tarkistus1",
                                                 "tarkistus2",
                                                 "osuma",
                                                 "seuraavataso",
                                                 "vihollisosuma",
                                                 "peliloppu",
                                                 "shottick",
                                                 "pointermove",
                                                 "repeat",
                                                 "rand",
                                                 "set",
                                                 "dump",
                                                 "draws",
                                                 "screenshot",
                                                 "levelindex",
                                                 "score",
                                                 "energy",
                                                 "direction.84",
                                                 "shoty.2",
                                                 "Picenemy.84.top",
                                                 "Picenemy.0.visible",
                                                 "Picown.left",
                                                 "Line2.2.y1",
                                                 "Tmr2.enabled",
                                                 "Lbllevel2.caption",
                                                 "Picenemy.85.left",
                                                 "0",
                                                 "1",
                                                 "2",
                                                 "3",
                                                 "-1",
                                                 "84",
                                                 "85",
                                                 "0.5",
                                                 "0.999",
                                                 "1e39",
                                                 "-0",
                                                 "-32768",
                                                 "-32769",
                                                 "true",
                                                 "false",
                                                 "yes",
                                                 "nan",
                                                 "0x1",
                                                 "#",
                                                 "x.png",
                                                 "10000001",
                                                 "1e-50",
                                                 "",
                                                 "\t"};

TEST(SimGarbage, EveryLineRunsWholeOrNotAtAll) {
  // The fixed seed gives the same lines again on the same standard library; another library's
  // distributions may map the generator's numbers to other words.
  std::mt19937 generator(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
  // Zero words give an empty line; five are enough for a full repeated set, such as repeat 2 set
  // score 3.
  std::uniform_int_distribution<int> length(0, 5);
  std::ostringstream out;
  Runner runner(out);
  int refused = 0;
  int ran = 0;
  for (int n = 0; n < 20000; ++n) {
    std::string line;
    for (int w = length(generator); w > 0; --w) {
      line += vocabulary[pick(generator)];
      // Without the blank, set and score would fuse into setscore. The empty word and the tab add
      // only further blanks.
      line += ' ';
    }
    // Output is dropped after each line; a refused line must not have printed anything.
    out.str("");
    // Taken with the output just emptied: to be equal after a refusal, the line must have printed
    // nothing, drawn nothing and queued nothing.
    const Snapshot before{runner.game().record, runner.random().draws(), runner.random().queued(),
                          out.str()};
    const std::string error = runner.run_line(line);
    // An empty message means the line ran. There is then nothing to compare, and its effects stay
    // for the next line.
    if (error.empty()) {
      ++ran;
      continue;
    }
    ++refused;
    const Snapshot after{runner.game().record, runner.random().draws(), runner.random().queued(),
                         out.str()};
    // Stops at the first failure. The line shown may not fail on its own, since the record and the
    // queue it met came from the lines before it.
    ASSERT_TRUE(after == before) << "refused but changed something: " << line;
  }
  // Both outcomes must have come up often for the property to have been tried.
  EXPECT_GT(refused, 1000);
  EXPECT_GT(ran, 1000);
}

} // namespace
} // namespace quarnix::script::testing
