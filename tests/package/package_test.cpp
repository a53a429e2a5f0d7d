// The Debian package as Debian, a software centre and a desktop see it: lintian, the validators,
// its fields and files, and its program run from the unpacked package.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "child_process.hpp"
#include "real_window.hpp"

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;

const std::string deb_file = QUARNIX_DEB_FILE;
const std::string app_id = QUARNIX_APP_ID;

// Why there is no package to look at, or empty when there is one. These tests exist only in a
// build given the package's folder, so the file is always named.
std::string package_missing() {
  if (!std::filesystem::exists(deb_file)) {
    return deb_file + " does not exist: run ./package deb (./test does)";
  }
  return "";
}

std::string tool_missing(const std::string& tool, const std::string& package) {
  return on_path(tool) ? ""
                       : tool + " is not installed: the package tests need the Debian package " +
                             package + " (./test installs it)";
}

// The value of a desktop entry's key, or "" when it has none.
std::string entry_value(const std::string& entry, const std::string& key) {
  std::istringstream lines(entry);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(key + "=", 0) == 0) {
      return line.substr(key.size() + 1);
    }
  }
  return "";
}

// The package unpacked (dpkg-deb -x) into a folder of its own, removed with it.
class Unpacked {
public:
  Unpacked() {
    char folder[] = "/tmp/quarnix-deb-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      throw std::runtime_error("cannot make a folder to unpack the package into");
    }
    root_ = folder;
    const Outcome done = run_program({"dpkg-deb", "-x", deb_file, root_});
    if (done.status != 0) {
      throw std::runtime_error("dpkg-deb -x " + deb_file + " failed: " + done.err);
    }
  }
  ~Unpacked() { std::filesystem::remove_all(root_); }
  Unpacked(const Unpacked&) = delete;
  Unpacked& operator=(const Unpacked&) = delete;

  const std::string& root() const { return root_; }
  std::string at(const std::string& inside) const { return root_ + "/" + inside; }

private:
  std::string root_;
};

const std::string program_path = "usr/games/quarnix";
const std::string entry_path = "usr/share/applications/" + app_id + ".desktop";
const std::string metainfo_path = "usr/share/metainfo/" + app_id + ".metainfo.xml";
const std::string man_path = "usr/share/man/man6/quarnix.6.gz";
const std::string changelog_path = "usr/share/doc/quarnix/changelog.gz";

class Package : public ::testing::Test {
protected:
  void SetUp() override {
    RealWindow::needs(package_missing());
    if (!IsSkipped() && !HasFatalFailure()) {
      unpacked.emplace();
    }
  }

  std::optional<Unpacked> unpacked;
};

TEST_F(Package, LintianFindsNoErrorAndNoWarning) {
  RealWindow::needs(tool_missing("lintian", "lintian"));
  if (IsSkipped() || HasFatalFailure()) {
    return;
  }
  const Outcome lintian = run_program({"lintian", deb_file}, {}, 300s);
  EXPECT_EQ(lintian.status, 0) << lintian.out << lintian.err;
  std::istringstream lines(lintian.out);
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_FALSE(line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) << line;
  }
}

TEST_F(Package, HasItsNameVersionSectionAndDependencies) {
  const auto field = [](const char* name) {
    const Outcome done = run_program({"dpkg-deb", "--field", deb_file, name});
    EXPECT_EQ(done.status, 0) << done.err;
    return done.out.empty() ? done.out : done.out.substr(0, done.out.size() - 1);
  };
  EXPECT_EQ(field("Package"), "quarnix");
  EXPECT_EQ(field("Version"), QUARNIX_VERSION);
  EXPECT_EQ(field("Section"), "games");
  // Each dependency as written ("a (>= 1) | b"), by the package it names first.
  std::map<std::string, std::string> depends;
  std::istringstream list(field("Depends"));
  std::string item;
  while (std::getline(list, item, ',')) {
    item.erase(0, item.find_first_not_of(' '));
    depends[item.substr(0, item.find(' '))] = item;
  }
  // The fonts it draws with, and the libraries dpkg-shlibdeps found the program linked to.
  EXPECT_EQ(depends["fonts-liberation"],
            "fonts-liberation (>= 1:2) | fonts-liberation2 | ttf-mscorefonts-installer");
  EXPECT_EQ(depends["fonts-dejavu-core"], "fonts-dejavu-core");
  for (const char* library :
       {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0", "libfontconfig1", "libc6"}) {
    EXPECT_EQ(depends.count(library), 1u) << library;
  }
}

// Each document that names a version names the package's: a release that forgot one would
// tell software centres, man and Debian different things.
TEST_F(Package, ItsChangelogMetainfoAndManPageNameItsVersion) {
  const std::string version = QUARNIX_VERSION;
  const Outcome changelog = run_program({"gzip", "-dc", unpacked->at(changelog_path)});
  ASSERT_EQ(changelog.status, 0) << changelog.err;
  EXPECT_EQ(changelog.out.rfind("quarnix (" + version + ") ", 0), 0) << changelog.out;
  EXPECT_NE(slurp(unpacked->at(metainfo_path)).find("<release version=\"" + version + "\""),
            std::string::npos);
  const Outcome man = run_program({"gzip", "-dc", unpacked->at(man_path)});
  ASSERT_EQ(man.status, 0) << man.err;
  EXPECT_NE(man.out.find("\n.TH QUARNIX 6 "), std::string::npos);
  EXPECT_NE(man.out.find(" \"quarnix " + version + "\" "), std::string::npos);
}

// Every file a desktop, a software centre or man reads from the package passes its checker.
struct Checker {
  const char* name;
  std::string tool, package;
  std::vector<std::string> args; // "@" stands for the unpacked package's root
  bool quiet;                    // nothing on its output or error when all is well
  bool appstream = false;        // appstreamcli: see known_to_appstream_1_only
};

// Whether appstreamcli is older than AppStream 1.0 (Debian 12 has 0.16) and its complaints, in
// its report, are only that it does not know the developer element, which 1.0 (Debian 13) asks
// for in place of the developer_name that it deprecates: no one file passes both strictly.
bool known_to_appstream_1_only(const std::string& report) {
  const Outcome version = run_program({"appstreamcli", "--version"});
  if (version.status != 0 || version.out.find("AppStream version: 0.") == std::string::npos) {
    return false;
  }
  std::istringstream lines(report);
  std::string line;
  int unknown = 0;
  while (std::getline(lines, line)) {
    line.erase(0, line.find_first_not_of(' ')); // validate-tree indents each file's issues
    const bool issue =
        line.size() > 2 && line[1] == ':' && std::string("EWIP").find(line[0]) != std::string::npos;
    if (!issue) {
      continue;
    }
    // I: org.quarnix.Quarnix:LINE: unknown-tag developer
    const std::string head = "I: " + app_id + ":", tail = ": unknown-tag developer";
    const std::size_t number = line.find_first_not_of("0123456789", head.size());
    if (line.rfind(head, 0) != 0 || number == head.size() || number == std::string::npos ||
        line.compare(number, std::string::npos, tail) != 0) {
      return false;
    }
    ++unknown;
  }
  return unknown > 0;
}

void PrintTo(const Checker& checker, std::ostream* out) { *out << checker.name; }

class Checked : public Package, public ::testing::WithParamInterface<Checker> {};

TEST_P(Checked, PassesWithoutAComplaint) {
  const Checker& checker = GetParam();
  RealWindow::needs(tool_missing(checker.tool, checker.package));
  if (IsSkipped() || HasFatalFailure()) {
    return;
  }
  std::vector<std::string> argv{checker.tool};
  for (const std::string& arg : checker.args) {
    argv.push_back(arg.rfind("@", 0) == 0 ? unpacked->root() + arg.substr(1) : arg);
  }
  const Outcome done = run_program(argv, {}, 120s);
  if (!(checker.appstream && done.status != 0 && known_to_appstream_1_only(done.out + done.err))) {
    EXPECT_EQ(done.status, 0) << done.out << done.err;
  }
  if (checker.quiet) {
    EXPECT_EQ(done.out + done.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Checked,
    ::testing::Values(
        Checker{"DesktopEntry",
                "desktop-file-validate",
                "desktop-file-utils",
                {"@/" + entry_path},
                true},
        Checker{"Metainfo",
                "appstreamcli",
                "appstream",
                {"validate", "--no-net", "--strict", "@/" + metainfo_path},
                false,
                true},
        // The metainfo against the rest of the tree: its launchable desktop entry is there.
        Checker{"MetainfoInTheTree",
                "appstreamcli",
                "appstream",
                {"validate-tree", "--no-net", "--strict", "@"},
                false,
                true}),
    [](const ::testing::TestParamInfo<Checker>& p) { return std::string(p.param.name); });

// man prints the page itself on its output; only its warnings go to its error output.
TEST_F(Package, ItsManPageRendersWithoutAWarning) {
  RealWindow::needs(tool_missing("man", "man-db"));
  if (IsSkipped() || HasFatalFailure()) {
    return;
  }
  const Outcome man =
      run_program({"man", "--warnings", "-l", unpacked->at(man_path)}, {{"MANWIDTH", "80"}});
  EXPECT_EQ(man.status, 0) << man.err;
  EXPECT_EQ(man.err, "");
  EXPECT_NE(man.out.find("EXIT STATUS"), std::string::npos) << man.out;
}

TEST_F(Package, ItsProgramPrintsItsVersion) {
  const Outcome version = run_program({unpacked->at(program_path), "--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, "quarnix " QUARNIX_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// The program from the package in a real X server with a window manager: its window carries
// the class that the package's desktop entry names, and the entry's icon is in the package.
class PackagedWindow : public RealWindow {
protected:
  void SetUp() override {
    RealWindow::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) {
      needs(package_missing());
    }
    if (!IsSkipped() && !HasFatalFailure()) {
      unpacked.emplace();
    }
  }

  void TearDown() override {
    RealWindow::TearDown();
    unpacked.reset();
  }

  std::optional<Unpacked> unpacked;
};

TEST_F(PackagedWindow, OpensWithTheClassAndIconItsDesktopEntryNames) {
  launch(unpacked->at(program_path));
  const auto [name, cls] = x->window_class(window);
  EXPECT_EQ(name, app_id);
  EXPECT_EQ(cls, app_id);
  const std::string entry = slurp(unpacked->at(entry_path));
  EXPECT_EQ(entry_value(entry, "StartupWMClass"), cls);
  EXPECT_EQ(entry_value(entry, "Exec"), "quarnix");
  const std::string icon = entry_value(entry, "Icon");
  EXPECT_EQ(icon, app_id);
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    EXPECT_TRUE(std::filesystem::exists(
        unpacked->at("usr/share/icons/hicolor/" + side + "x" + side + "/apps/" + icon + ".png")))
        << size;
  }
}

} // namespace
} // namespace quarnix::testing
