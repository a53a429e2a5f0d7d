// Every kind of line that cannot be run: its exact message, and that nothing of it ran.
#include <string>

#include "runner_fixture.hpp"

namespace quarnix::script::testing {
namespace {

// Pairs each bad console line with the exact message it must give, and checks that the refusal
// left the game as it was. Each row of the table becomes a test of its own, which first brings a
// game into play, captures its state, hands the line to run_line and then compares both the
// returned message and the state. The messages are compared whole, so a change of wording in the
// console needs the same change here.
struct BadLine {
  const char* line;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. Without it a failure would show the row as the raw bytes of two pointers.
void PrintTo(const BadLine& bad, std::ostream* os) { *os << "'" << bad.line << "'"; }

// Some rows turn on more than their wording. 0.99999999999999999 is below 1 as written, but the
// nearest double is 1, so rand refuses it. 70000 fits no 16-bit field, yet levelindex answers with
// its own range, 0 to 84. repeat 0 jump would run nothing, but the repeated line is checked all
// the same. repeat 10000000 rand 0.5 0.5 asks for 20000000 waiting values, twice the limit, though
// each rand is good alone.
const BadLine bad_lines[] = {
    {"jump", "unknown command 'jump'"},
    {"Maintick", "unknown command 'Maintick'"},
    {"maintick now", "extra word 'now' after 'maintick'"},
    {"dump all", "extra word 'all' after 'dump'"},
    {"draws 2", "extra word '2' after 'draws'"},

    {"shottick", "missing shot slot after 'shottick'"},
    {"shottick 0 1", "extra word '1' after 'shottick'"},
    {"shottick 3", "shot slot 3 out of range (0 to 2)"},
    {"shottick -1", "shot slot -1 out of range (0 to 2)"},
    {"shottick 99999999999999999999", "shot slot 99999999999999999999 out of range (0 to 2)"},
    {"shottick 1.0", "malformed whole number '1.0'"},
    {"shottick one", "malformed whole number 'one'"},

    {"pointermove", "missing x after 'pointermove'"},
    {"pointermove 10 20", "extra word '20' after 'pointermove'"},
    {"pointermove 0x10", "malformed number '0x10'"},
    {"pointermove inf", "malformed number 'inf'"},
    {"pointermove nan", "malformed number 'nan'"},
    {"pointermove 1,5", "malformed number '1,5'"},
    {"pointermove 1e", "malformed number '1e'"},
    {"pointermove 1e39", "x 1e39 does not fit single precision"},

    {"set", "missing field after 'set'"},
    {"set score", "missing value after 'set score'"},
    {"set score 1 2", "extra word '2' after 'set'"},
    {"set score 32768", "value 32768 does not fit score (-32768 to 32767)"},
    {"set direction.0 -32769", "value -32769 does not fit direction.0 (-32768 to 32767)"},
    {"set energy 99999999999999999999", "value 99999999999999999999 does not fit energy "
                                        "(-32768 to 32767)"},
    {"set score 1.5", "malformed whole number '1.5'"},
    {"set shoty.0 7e3", "malformed whole number '7e3'"},
    {"set levelindex 70000", "value 70000 does not fit levelindex (0 to 84)"},
    {"set levelindex 85", "value 85 does not fit levelindex (0 to 84)"},
    {"set levelindex -1", "value -1 does not fit levelindex (0 to 84)"},
    {"set Picown.left 3.5e38", "value 3.5e38 does not fit Picown.left (single precision)"},
    {"set Lblenergy.width 1e-50", "value 1e-50 does not fit Lblenergy.width (single precision)"},
    {"set Picown.left -inf", "malformed number '-inf'"},
    {"set Line2.0.y1 nan", "malformed number 'nan'"},
    {"set Picown.visible yes", "malformed flag 'yes' (true or false)"},
    {"set Tmr5.enabled 1", "malformed flag '1' (true or false)"},
    {"set pointerhidden True", "malformed flag 'True' (true or false)"},

    {"set Picenemy.85.left 0", "unknown field 'Picenemy.85.left'"},
    {"set Picenemy.-1.left 0", "unknown field 'Picenemy.-1.left'"},
    {"set Picenemy.03.left 0", "unknown field 'Picenemy.03.left'"},
    {"set direction.85 1", "unknown field 'direction.85'"},
    {"set shoty.3 0", "unknown field 'shoty.3'"},
    {"set Line2.3.x1 0", "unknown field 'Line2.3.x1'"},
    {"set Picenemy.3 1", "unknown field 'Picenemy.3'"},
    {"set Picown.top 7680", "unknown field 'Picown.top'"},
    {"set Lblcopy.visible true", "unknown field 'Lblcopy.visible'"},
    {"set Score 1", "unknown field 'Score'"},
    {"set Lbllevel2.caption 5", "field 'Lbllevel2.caption' cannot be set"},
    {"set Lblscore2.caption 5", "field 'Lblscore2.caption' cannot be set"},
    {"set Lblhigh2.caption", "field 'Lblhigh2.caption' cannot be set"},

    {"rand", "missing value after 'rand'"},
    {"rand # values later", "missing value after 'rand'"},
    {"rand 0.5 1", "rand value 1 outside [0, 1)"},
    {"rand 0.5 -0.1", "rand value -0.1 outside [0, 1)"},
    {"rand 0.99999999999999999", "rand value 0.99999999999999999 outside [0, 1)"},
    {"rand 1e-400", "rand value 1e-400 outside [0, 1)"},
    {"rand 0.5 x 0.5", "malformed number 'x'"},

    {"repeat", "missing count after 'repeat'"},
    {"repeat 5", "missing line after 'repeat 5'"},
    {"repeat 5 # only a comment", "missing line after 'repeat 5'"},
    {"repeat 2 repeat 2 dump", "nested repeat is not allowed"},
    {"repeat 10000001 maintick", "repeat count 10000001 out of range (0 to 10000000)"},
    {"repeat -1 maintick", "repeat count -1 out of range (0 to 10000000)"},
    {"repeat 1e3 maintick", "malformed whole number '1e3'"},
    {"repeat 0 jump", "unknown command 'jump'"},
    {"repeat 3 dump x", "extra word 'x' after 'dump'"},
    {"repeat 2 rand 0.5 1.5", "rand value 1.5 outside [0, 1)"},
    {"repeat 10000000 rand 0.5 0.5", "rand would leave more than 10000000 values waiting"},

    {"screenshot", "missing file after 'screenshot'"},
    {"screenshot a.png b.png", "extra word 'b.png' after 'screenshot'"},
    {"screenshot picture.jpg", "screenshot file 'picture.jpg' must end in .png"},
    {"screenshot out.png", "screenshot is not available in this build"},
    {"repeat 2 screenshot out.png", "screenshot is not available in this build"},
};

class LineErrors : public RunnerTest, public ::testing::WithParamInterface<BadLine> {};

// startgame takes the first three queued values to place its one enemy, so the 0.25 queued after
// it is still waiting when the bad line comes. The dump leaves some output behind as well.
TEST_P(LineErrors, ReportsTheMessageAndRunsNothing) {
  // A game in play with a shot flying and a value queued, so that a half-run line would show.
  run({"loadgame", "rand 0.5 0.5 0.5", "startgame", "clickfire", "shottick 0", "rand 0.25",
       "dump"});
  const Snapshot before = snapshot();
  // EXPECT and not ASSERT, so that a wrong message does not hide whether the state changed too.
  EXPECT_EQ(runner.run_line(GetParam().line), GetParam().message);
  EXPECT_TRUE(snapshot() == before) << "the line changed something";
}

// The tests are numbered by their place in the table, from 0 for jump, so a row put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(SimConsole, LineErrors, ::testing::ValuesIn(bad_lines));

} // namespace
} // namespace quarnix::script::testing
