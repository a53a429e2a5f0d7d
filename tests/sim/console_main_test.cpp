// Whole scripts: line numbers in errors, output kept up to the error, arguments and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

#include "private_temp.hpp"
#include "quarnix/script/checksum.hpp"
#include "quarnix/sim/console_main.hpp"

namespace quarnix::sim::testing {
namespace {

// What one run leaves behind: the returned status and the full text of both output streams, copied
// out of streams local to run_console.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Calls console_main in this process with string streams in place of the standard ones. The args
// are views, so the strings behind them must live until the call returns.
Result run_console(std::vector<std::string_view> args, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = console_main(args, in, out, err, {});
  return {status, out.str(), err.str()};
}

TEST(SimScript, RunsEveryLineOfStandardInput) {
  // The blank line and the comment are passed over, and the last line runs without a newline at
  // its end. Both draws lines print 1: the count comes from randomtick, and printing it adds
  // nothing.
  const Result result = run_console({}, "rand 0.5\n\n# nothing\nrandomtick\ndraws\ndraws");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "{\"draws\":1}\n{\"draws\":1}\n");
  EXPECT_EQ(result.err, "");
}

TEST(SimScript, StopsAtTheFirstBadLineKeepingWhatWasPrinted) {
  const Result result = run_console({}, "draws\n"
                                        "randomtick\n"
                                        "\n"
                                        "# a comment still counts as a line\n"
                                        "draws\n"
                                        "shottick 3\n"
                                        "draws\n"
                                        "jump\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "{\"draws\":0}\n{\"draws\":1}\n");
  EXPECT_EQ(result.err, "quarnix-sim: line 6: shot slot 3 out of range (0 to 2)\n");
}

TEST(SimScript, TheFirstLineIsLineOne) {
  const Result result = run_console({}, "set Picenemy.85.left 0\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "quarnix-sim: line 1: unknown field 'Picenemy.85.left'\n");
}

TEST(SimScript, ReadsTheScriptFileNamedAndIgnoresStandardInput) {
  const auto path = quarnix::testing::private_temp_path("sim_script_test", ".qsim");
  {
    std::ofstream file(path);
    file << "loadgame\nset score 3\ndump\nset levelindex 85\n";
  }
  const std::string name = path.string();
  const Result result = run_console({name}, "draws\n");
  std::filesystem::remove(path);
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(result.out.starts_with(R"({"levelindex":0,"enemiesleft":0,"score":3,)"));
  // Had standard input been run too, its draws line would have printed a "draws" key.
  EXPECT_EQ(result.out.find("draws"), std::string::npos);
  EXPECT_EQ(result.err, "quarnix-sim: line 4: value 85 does not fit levelindex (0 to 84)\n");
}

TEST(SimScript, AFileThatCannotBeOpenedIsNamedWithTheReason) {
  const std::string dir = ::testing::TempDir();
  const std::string absent = dir + "/sim_no_such_script.qsim";
  struct Case {
    std::string path;
    std::string reason;
  };
  // POSIX lets a directory be opened for reading and fails only at the read, yet it must be
  // reported like a file that is absent.
  for (const Case& c : {Case{absent, "No such file or directory"}, Case{dir, "Is a directory"},
                        Case{absent + "/inner.qsim", "No such file or directory"}}) {
    const Result result = run_console({c.path}, "dump\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quarnix-sim: cannot open '" + c.path + "': " + c.reason + "\n");
  }
}

// A kept recording, its final record changed (its checksum made right for it) or its end cut off.
std::string recording(const std::string& change_from, const std::string& change_to) {
  // Binary mode keeps the bytes as stored, since the checksum is taken over exact text.
  std::ifstream file(QUARNIX_RECORDINGS_DIR "/short.qrec", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The leading newline ties the match to the start of a line, and searching from there leaves
  // equal text in earlier records alone.
  const std::size_t final = text.rfind("\nfinal ");
  const std::size_t at = text.find(change_from, final);
  if (final == std::string::npos || at == std::string::npos) {
    return "(no " + change_from + " in the final record)";
  }
  text.replace(at, change_from.size(), change_to);
  // Cuts the old end line off, so the new checksum covers just the text before it.
  text.resize(text.rfind("end "));
  script::Checksum checksum;
  checksum.add(text);
  return text + "end " + checksum.hex() + "\n";
}

TEST(SimRecording, RunsOneAndSaysWhereItsFinalRecordDiffers) {
  std::ifstream expected_file(QUARNIX_RECORDINGS_DIR "/short.out");
  const std::string expected{std::istreambuf_iterator<char>(expected_file),
                             std::istreambuf_iterator<char>()};
  // Only the recorded score changes, so the replay still reaches 2 and the comparison reports 99
  // against 2. The comma in the pattern keeps it from matching a longer number such as 20.
  const std::string changed = recording("\"score\":2,", "\"score\":99,");
  const auto path = quarnix::testing::private_temp_path("sim_recording_test", ".qrec");
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(path, std::ios::binary) << changed;
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "on standard input");
    const std::string name = path.string();
    const Result result = named ? run_console({name}, "") : run_console({}, changed);
    EXPECT_EQ(result.status, differs_status);
    EXPECT_EQ(result.out, expected); // the record as replayed
    EXPECT_EQ(result.err, "quarnix-sim: the final record differs from the recording's at "
                          "'score': recorded 99, replayed 2\n");
  }
  std::filesystem::remove(path);
}

TEST(SimRecording, OneThatCannotBePlayedIsNamedAndNothingRuns) {
  // Replacing the score with itself gives an unchanged recording with a freshly computed end line.
  const std::string whole = recording("\"score\":2,", "\"score\":2,");
  // A third of the text stops well before the end line.
  const std::string cut = whole.substr(0, whole.size() / 3);
  const auto path = quarnix::testing::private_temp_path("sim_recording_test", ".qrec");
  std::ofstream(path, std::ios::binary) << cut;
  const std::string name = path.string();
  const std::string why = " is cut short: its last line is not its end line";
  for (const Result& result : {run_console({name}, ""), run_console({}, cut)}) {
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // The loop doesn't know which run it holds, so either opening is accepted: the quoted file
    // name or the mention of standard input.
    EXPECT_TRUE(result.err.starts_with("quarnix-sim: '" + name + "'" + why) ||
                result.err.starts_with("quarnix-sim: the recording on standard input" + why))
        << result.err;
  }
  std::filesystem::remove(path);
}

TEST(SimScript, MoreThanOneArgumentIsAUsageError) {
  // The usage line is the whole error, with no complaint about either file.
  const Result result = run_console({"a.qsim", "b.qsim"}, "");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "usage: quarnix-sim [SCRIPT]\n");
}

} // namespace
} // namespace quarnix::sim::testing
