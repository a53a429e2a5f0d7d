// The program's answers that need no window: its arguments, and each reason it cannot start.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "child_process.hpp"
#include "private_temp.hpp"

namespace quarnix::testing {
namespace {

using Env = std::map<std::string, std::optional<std::string>>;

// No display of any kind, and SDL left to choose its driver.
Env no_display() {
  // A nullopt value is kept apart from an empty string: the variable is to be absent, not set to
  // nothing. XDG_RUNTIME_DIR goes too because a Wayland client with no WAYLAND_DISPLAY still looks
  // there for a socket of the default name, wayland-0.
  return {{"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"SDL_VIDEODRIVER", std::nullopt},
          {"XDG_RUNTIME_DIR", std::nullopt},
          {"LSAN_OPTIONS", "suppressions=" QUARNIX_LSAN_SUPPRESSIONS}};
}

// The first newline must also be the last character: "a\n" passes (1 == 1), "a\nb\n" does not (1
// against 3), and text without a newline gives npos, which no real size reaches. The empty check
// is needed because size() - 1 wraps round to npos there, and would equal the npos that find
// returns.
bool one_line(const std::string& text) {
  return !text.empty() && text.find('\n') == text.size() - 1;
}

TEST(Program, AnswersHelpAndVersionAndRefusesAnyOtherArgument) {
  // Ends every refusal in the table, newline included, so a new option changes this string and the
  // help row, which spells its own with a capital U.
  const std::string usage = "usage: quarnix [--scale N] [--record FILE | --replay FILE "
                            "[--speed N]] | --help | --version\n";
  // The rows add the refused argument in quotes, then usage. 0 and 9 lie just outside the range;
  // "02" shows that a leading zero is refused although its value would fit.
  const std::string scale = "quarnix: --scale takes a whole number from 1 to 8, not ";
  const std::string speed = "quarnix: --speed takes a whole number from 1 to 1000, not ";
  // out is compared over its own length only, so the help text after "--version; " may change
  // freely, while err must match to the last character.
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string out; // the start of it
    std::string err;
  } rows[] = {
      {{"--help"},
       0,
       "Usage: quarnix [--scale N] [--record FILE | --replay FILE [--speed N]] | "
       "--help | --version; ",
       ""},
      {{"--version"}, 0, "quarnix " QUARNIX_VERSION "\n", ""},
      {{"-v"}, 2, "", "quarnix: unknown argument '-v'; " + usage},
      {{"--Help"}, 2, "", "quarnix: unknown argument '--Help'; " + usage},
      {{""}, 2, "", "quarnix: unknown argument ''; " + usage},
      {{"2"}, 2, "", "quarnix: unknown argument '2'; " + usage},
      {{"--scale=2"}, 2, "", "quarnix: unknown argument '--scale=2'; " + usage},
      {{"--help", "--version"},
       2,
       "",
       "quarnix: nothing may follow '--help', got '--version'; " + usage},
      {{"--scale"}, 2, "", "quarnix: --scale needs a whole number from 1 to 8 after it; " + usage},
      {{"--scale", "0"}, 2, "", scale + "'0'; " + usage},
      {{"--scale", "9"}, 2, "", scale + "'9'; " + usage},
      {{"--scale", "x"}, 2, "", scale + "'x'; " + usage},
      {{"--scale", "02"}, 2, "", scale + "'02'; " + usage},
      {{"--scale", "1.5"}, 2, "", scale + "'1.5'; " + usage},
      {{"--scale", "-2"}, 2, "", scale + "'-2'; " + usage},
      {{"--scale", ""}, 2, "", scale + "''; " + usage},
      {{"--scale", "2", "--help"},
       2,
       "",
       "quarnix: --help goes alone, without other arguments; " + usage},
      {{"--scale", "2", "--scale", "3"}, 2, "", "quarnix: --scale is given twice; " + usage},
      {{"--record"}, 2, "", "quarnix: --record needs a file's name after it; " + usage},
      {{"--scale", "2", "--replay"},
       2,
       "",
       "quarnix: --replay needs a file's name after it; " + usage},
      {{"--record", "a", "--record", "b"}, 2, "", "quarnix: --record is given twice; " + usage},
      {{"--record", "a", "--replay", "b"},
       2,
       "",
       "quarnix: --record and --replay cannot be given together; " + usage},
      {{"--speed", "2"}, 2, "", "quarnix: --speed is for --replay alone; " + usage},
      {{"--replay", "a", "--speed"},
       2,
       "",
       "quarnix: --speed needs a whole number from 1 to 1000 after it; " + usage},
      {{"--replay", "a", "--speed", "0"}, 2, "", speed + "'0'; " + usage},
      {{"--replay", "a", "--speed", "1001"}, 2, "", speed + "'1001'; " + usage},
      {{"--speed", "10000", "--replay", "a"}, 2, "", speed + "'10000'; " + usage},
  };
  for (const Row& row : rows) {
    // Names the failing row by its arguments, since the rows carry no title.
    SCOPED_TRACE(::testing::PrintToString(row.args));
    std::vector<std::string> argv{QUARNIX_PROGRAM};
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    // No display: none of these may try to open a window.
    const Outcome o = run_program(argv, no_display());
    EXPECT_EQ(o.status, row.status);
    // substr stops at the end of a shorter output, so too little text fails the comparison and
    // does not throw.
    EXPECT_EQ(o.out.substr(0, row.out.size()), row.out);
    if (row.status == 0) {
      EXPECT_TRUE(one_line(o.out)) << o.out;
    }
    EXPECT_EQ(o.err, row.err);
  }
}

// A scale in range is taken: the program goes on to open its window, which fails here for the
// lack of a display, as without the option.
TEST(Program, TakesEveryScaleFromOneToEight) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const Outcome o = run_program({QUARNIX_PROGRAM, "--scale", std::to_string(n)}, no_display());
    // Status 1 is the window's failure; a refused argument would have ended with 2, as in the
    // table above.
    EXPECT_EQ(o.status, 1);
    // rfind from position 0 can match only at the start, so this asks whether the line begins with
    // the prefix.
    EXPECT_EQ(o.err.rfind("quarnix: cannot open a window: ", 0), 0u) << o.err;
  }
}

TEST(Program, WithoutADisplaySaysSoInOneLineWithSdlsReason) {
  const std::string prefix = "quarnix: cannot open a window: ";
  const std::string advice = "; start it on a desktop, or set DISPLAY to a running X server\n";
  Env dead_server = no_display();
  dead_server["DISPLAY"] = ":4711"; // no server listens there
  ASSERT_FALSE(std::ifstream("/tmp/.X11-unix/X4711")) << "a server runs on :4711 here";
  // Two ways to have no display: no variable at all, and one that names a server which does not
  // answer. Both must give the same form of message.
  for (const Env& env : {no_display(), dead_server}) {
    const Outcome o = run_program({QUARNIX_PROGRAM}, env);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(one_line(o.err)) << o.err;
    // Strictly longer than both ends together means that a reason stands between them. It also
    // stops the test before the subtraction below could wrap on a short line.
    ASSERT_GT(o.err.size(), prefix.size() + advice.size()) << o.err;
    EXPECT_EQ(o.err.substr(0, prefix.size()), prefix);
    EXPECT_EQ(o.err.substr(o.err.size() - advice.size()), advice);
  }
}

// A recording that cannot be played, or a recording's file that cannot be written, is known
// before anything else: one line, status 2, and no window tried (here there is no display,
// which would be the error otherwise).
TEST(Program, RefusesARecordingItCannotPlayOrWriteBeforeAnyWindow) {
  const std::string whole = slurp(QUARNIX_RECORDINGS_DIR "/short.qrec");
  // An empty text would make the size() - 30 below wrap round, and leave no move to edit.
  ASSERT_FALSE(whole.empty());
  std::string edited = whole;
  // "\npointermove " is 13 characters long, so + 13 is the first one after it. Flipping the lowest
  // bit turns a digit into its neighbour ('6' into '7', '9' into '8'), so the line keeps its form
  // and length and only its value differs.
  edited[edited.find("\npointermove ") + 13] ^= 1; // a digit of the pointer's x
  const std::string folder = ::testing::TempDir();
  struct Row {
    const char* what;
    std::string text; // written into a file of its own, unless empty
    std::vector<std::string> args;
    std::string err; // the start of it
  };
  // Shared by the rows that have text; each writes it afresh before its run.
  const std::string file = private_temp_path("quarnix-program-test", ".qrec").string();
  const Row rows[] = {
      {"cut short",
       whole.substr(0, whole.size() - 30),
       {"--replay", file},
       "quarnix: '" + file + "' is cut short: "},
      {"edited", edited, {"--replay", file}, "quarnix: '" + file + "' has been changed since"},
      {"a console script",
       "loadgame\nstartgame\n",
       {"--replay", file},
       "quarnix: '" + file + "' is not a Quarnix recording"},
      {"missing",
       "",
       {"--replay", folder + "/no-such.qrec"},
       "quarnix: '" + folder + "/no-such.qrec' cannot be read: No such file or directory\n"},
      {"a folder", "", {"--replay", folder}, "quarnix: '" + folder + "' cannot be read: Is a "},
      {"unwritable",
       "",
       {"--record", folder + "/no-such-folder/game.qrec"},
       "quarnix: the recording '" + folder +
           "/no-such-folder/game.qrec' cannot be written: No "
           "such file or directory; name a file in a folder you can write to\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (!row.text.empty()) {
      // The temporary stream closes at the end of this statement, so the text is on file before
      // the program starts. Opening it also empties it of the previous row's text.
      std::ofstream(file, std::ios::binary) << row.text;
    }
    std::vector<std::string> argv{QUARNIX_PROGRAM};
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    const Outcome o = run_program(argv, no_display());
    // A failed window would give 1, so 2 shows that the recording was looked at first.
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(one_line(o.err)) << o.err;
    // Only the start is fixed: the rows that stop short of a newline leave the rest of the wording
    // open.
    EXPECT_EQ(o.err.substr(0, row.err.size()), row.err);
  }
  std::remove(file.c_str());
}

TEST(Program, WithoutAUsableFontSaysSoInOneLine) {
  const std::string config = private_temp_path("quarnix-no-fonts", ".conf").string();
  // A valid configuration that lists no font folders, so fontconfig has nothing to find.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  Env env = no_display();
  // Fontconfig reads this file in place of the system's own configuration, so the fonts installed
  // here do not matter.
  env["FONTCONFIG_FILE"] = config;
  const Outcome o = run_program({QUARNIX_PROGRAM}, env);
  // The run is over by now; removing the file before the checks leaves nothing behind whatever
  // they find.
  std::remove(config.c_str());
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(one_line(o.err)) << o.err;
  EXPECT_EQ(o.err.rfind("quarnix: ", 0), 0u) << o.err;
  // There is no display here either, and that failure also ends with status 1, so it is this word
  // that tells the two apart.
  EXPECT_NE(o.err.find("font"), std::string::npos) << o.err;
}

} // namespace
} // namespace quarnix::testing
