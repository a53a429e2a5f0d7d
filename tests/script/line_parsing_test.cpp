// The forms the console takes: number words, blanks and comments, and what each command does.
#include <cfloat>
#include <cmath>

#include "dump_json.hpp"
#include "runner_fixture.hpp"

namespace quarnix::script::testing {
namespace {

// Checks what the console accepts, and what each command then does to the game. The table's rows
// run one line each in a started game and look up one value in the flattened dump. The tests after
// it read the record directly, for what the dump's value cannot settle or what takes several
// lines: the sign of zero, blank lines, repeat, the order of queued random values, and each
// procedure name in turn.
struct GoodLine {
  const char* line;
  const char* pointer; // where the dump shows the result
  nlohmann::ordered_json value;
};

void PrintTo(const GoodLine& good, std::ostream* os) { *os << "'" << good.line << "'"; }

// The fields hold single precision and the dump shows the double equal to that float, so 0.1 is
// expected as 0.1f widened, not as the double 0.1. The pointermove rows show the clamp: 1e30 ends
// at 9720 and -1e30 at 120, while 4000.5 is kept.
const GoodLine good_lines[] = {
    {"set score -32768", "/score", -32768},
    {"set score 32767", "/score", 32767},
    {"set score +7", "/score", 7},
    {"set score 007", "/score", 7},
    {"set levelindex 84", "/levelindex", 84},
    {"set direction.84 -3", "/direction/84", -3},
    {"set shoty.2 -32768", "/shoty/2", -32768},
    {"set Picown.left +12.5", "/Picown/left", 12.5},
    {"set Picown.left .5", "/Picown/left", 0.5},
    {"set Picown.left 5.", "/Picown/left", 5},
    {"set Picown.left 1e3", "/Picown/left", 1000},
    {"set Picown.left 2.5E-1", "/Picown/left", 0.25},
    {"set Picown.left 0.1", "/Picown/left", static_cast<double>(0.1f)},
    {"set Picown.left 3.4028235e38", "/Picown/left", static_cast<double>(FLT_MAX)},
    {"set Picenemy.84.top 1e-40", "/Picenemy/84/top", static_cast<double>(1e-40f)},
    {"set Line2.2.y2 -7.25", "/Line2/2/y2", -7.25},
    {"set Picenemy.84.visible true", "/Picenemy/84/visible", true},
    {"set Tmr1.enabled false", "/Tmr1/enabled", false},
    {"  set\tscore   5   # blanks and a comment", "/score", 5},
    {"set score 5#comment", "/score", 5},
    {"set score 6\r", "/score", 6},
    {"pointermove 9720", "/Picown/left", 9720},
    {"pointermove 1e30", "/Picown/left", 9720},
    {"pointermove -1e30", "/Picown/left", 120},
    {"pointermove 4000.5", "/Picown/left", 4000.5},
};

class LineForms : public RunnerTest, public ::testing::WithParamInterface<GoodLine> {};

TEST_P(LineForms, SetTheFieldTheDumpShows) {
  // The pointermove rows need the game started: while the ship is hidden, its position does not
  // follow the pointer.
  run({"loadgame", "startgame"});
  run({GetParam().line});
  const auto json = record_json(runner.game().record);
  // Through the flattened dump, keyed by pointer text: at(json_pointer) makes newer clangs
  // weigh the library's deprecated comparison of a pointer with a string, an error with -Werror.
  EXPECT_EQ(json.flatten().at(GetParam().pointer), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(SimConsole, LineForms, ::testing::ValuesIn(good_lines));

using SimLines = RunnerTest;

TEST_F(SimLines, NegativeZeroKeepsItsSign) {
  run({"set Picown.left -0"});
  // -0.0f == 0.0f holds, so comparing values could not tell a lost sign.
  EXPECT_TRUE(std::signbit(runner.game().record.Picown.left));
}

TEST_F(SimLines, BlankAndCommentLinesDoNothing) {
  const Snapshot before = snapshot();
  for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
    EXPECT_EQ(runner.run_line(line), "") << line;
  }
  EXPECT_TRUE(snapshot() == before);
}

TEST_F(SimLines, RepeatRunsTheLineThatManyTimes) {
  run({"loadgame", "rand 0 0 0", "startgame", "repeat 0 maintick"});
  EXPECT_EQ(runner.game().record.Picenemy[0].left, 360.0f);
  // Code 1 from 360, 960: one step reaches the top wall at 480, 720 and turns to 6.
  run({"repeat 2 maintick"});
  // The second step, now with code 6, adds 120 to left and 240 to top: 480 to 600 and 720 to 960.
  EXPECT_EQ(runner.game().record.Picenemy[0].left, 600.0f);
  EXPECT_EQ(runner.game().record.Picenemy[0].top, 960.0f);
  EXPECT_EQ(runner.game().record.direction[0], 6);
  run({"repeat 3 draws"});
  // The three draws are those of startgame; neither the ticks nor draws itself took one.
  EXPECT_EQ(out.str(), "{\"draws\":3}\n{\"draws\":3}\n{\"draws\":3}\n");
}

TEST_F(SimLines, RandValuesAreTakenFirstInFirstOut) {
  run({"rand 0.9 0 0.5", "rand 0.25 0.5 0", "set levelindex 1", "seuraavataso"});
  const Record& r = runner.game().record;
  // 0.9 × 39 = 35.1, 0 × 22 = 0, 0.5 × 12 = 6; then 0.25 × 39 = 9.75, 0.5 × 22 = 11, 0.
  EXPECT_EQ(r.Picenemy[0].left, 360.0f + 240.0f * 35);
  EXPECT_EQ(r.Picenemy[0].top, 960.0f);
  // Codes start at 1, so the 6 from 0.5 × 12 gives 7.
  EXPECT_EQ(r.direction[0], 7);
  // The fraction is dropped: 9.75 becomes column 9, at 2520.
  EXPECT_EQ(r.Picenemy[1].left, 360.0f + 240.0f * 9);
  EXPECT_EQ(r.Picenemy[1].top, 960.0f + 240.0f * 11);
  EXPECT_EQ(r.direction[1], 1);
  EXPECT_EQ(runner.random().queued(), 0u);
  EXPECT_EQ(runner.random().draws(), 6);
}

// One game runs through the whole test, so the order of the steps matters: the draws expected
// build up from 3 to 4, 10 and 16.
TEST_F(SimLines, EveryProcedureNameCallsItsProcedure) {
  // Each name is checked by an effect that only its own procedure has from this state.
  run({"loadgame", "rand 0.5 0.5 0.5", "startgame"});
  const Record& r = runner.game().record;

  run({"clickfire"});
  EXPECT_TRUE(r.Tmr2.enabled);
  run({"ammus"});
  EXPECT_TRUE(r.Tmr3.enabled);
  run({"shottick 1"});
  EXPECT_EQ(r.shoty[1], 7320);
  run({"randomtick"});
  EXPECT_EQ(runner.random().draws(), 4);
  // The 0.5 values put enemy 0 at left 360 + 240 × 19 = 4920 and top 960 + 240 × 11 = 3600; this
  // shot line is laid across it.
  run({"set Line2.0.visible true", "set Line2.0.y1 3800", "set Line2.0.y2 4040",
       "set Line2.0.x1 5000", "tarkistus1"});
  // The hit cleared level 1 and placed level 2 with six draws.
  EXPECT_FALSE(r.Tmr2.enabled);
  EXPECT_EQ(r.score, 1);
  EXPECT_EQ(r.levelindex, 1);
  EXPECT_EQ(runner.random().draws(), 10);
  run({"osuma"});
  EXPECT_EQ(r.score, 2);
  EXPECT_EQ(r.enemiesleft, 1);
  run({"seuraavataso"});
  EXPECT_EQ(runner.random().draws(), 16);
  EXPECT_EQ(r.enemiesleft, 2);
  // Enemy 0 is put on the ship by hand. Enemy 1 was placed at random, but no lower than 960 + 240
  // × 21 = 6000. Direction 7 sets up the maintick below, a step of 120 left and 240 down.
  run({"set Picenemy.0.top 7200", "set Picenemy.0.left 4920", "set direction.0 7", "tarkistus2"});
  EXPECT_EQ(r.energy, 2505);
  run({"vihollisosuma"});
  EXPECT_EQ(r.energy, 2490);
  run({"maintick"}); // to 4800, 7440: still on the ship
  EXPECT_EQ(r.Picenemy[0].top, 7440.0f);
  EXPECT_EQ(r.energy, 2475);
  run({"peliloppu"});
  EXPECT_TRUE(r.Cmdnew.visible);
  run({"newgame"});
  EXPECT_TRUE(r.Cmdstart.visible);
  EXPECT_EQ(r.score, 0);
}

} // namespace
} // namespace quarnix::script::testing
