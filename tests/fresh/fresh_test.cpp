// What the README promises a newcomer, done as a newcomer does it on brand-new Debian machines:
// ./play on Debian 12 and 13, ./package deb and ./package windows on Debian 12, and the package
// installed, started and removed on Debian 12 and 13 where nothing else of the project is.
// Each root is made afresh by fresh_root.sh, which needs root: run as root, or with sudo that
// asks no password.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "child_process.hpp"
#include "x_session.hpp"
#include "x_window_inspector.hpp"

namespace quarnix::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string source_dir = QUARNIX_SOURCE_DIR;
const std::string script = source_dir + "/tests/fresh/fresh_root.sh";
const std::string work_dir = QUARNIX_FRESH_WORK;
const std::string deb_name = QUARNIX_DEB_NAME;
const std::string zip_name = std::string("quarnix-") + QUARNIX_VERSION + "-win64.zip";
const std::string app_id = QUARNIX_APP_ID;
const std::string home = "/home/newcomer";

// A first ./play installs its packages and builds the game: minutes. The limits are for a slow
// machine; what a step took is printed.
constexpr auto build_limit = 40min;
constexpr auto install_limit = 15min;

struct Release {
  const char* name;     // as the tests are named
  const char* codename; // as the archive names it
  // The package that holds Liberation 2, whose bold italic the labels are drawn with, that face's
  // file, and the transitional package of an older name that must not be installed instead.
  const char* liberation2;
  const char* liberation2_face;
  const char* transitional;
};
const Release debian12{"Debian12", "bookworm", "fonts-liberation2",
                       "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
                       nullptr};
const Release debian13{"Debian13", "trixie", "fonts-liberation",
                       "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf",
                       "fonts-liberation2"};

void PrintTo(const Release& release, std::ostream* out) { *out << release.name; }

// The command prefix that gives fresh_root.sh root, or why there is none.
struct Privilege {
  std::vector<std::string> prefix;
  std::string missing;
};

Privilege privilege() {
  if (!on_path("mmdebstrap")) {
    return {{},
            "mmdebstrap is not installed: the tests on brand-new roots need the Debian "
            "package mmdebstrap (./test installs it)"};
  }
  if (geteuid() == 0) {
    return {};
  }
  if (on_path("sudo") && run_program({"sudo", "-n", "true"}, {}, 20s).status == 0) {
    return {{"sudo", "-n", "--"}, ""};
  }
  return {{},
          "the tests on brand-new roots make Debian roots, which needs root: run them as "
          "root, or as a user whom sudo lets in without a password"};
}

std::vector<std::string> as_root(std::vector<std::string> argv) {
  std::vector<std::string> full = privilege().prefix;
  full.insert(full.end(), argv.begin(), argv.end());
  return full;
}

// The last lines of a long output, for a failure's message.
std::string tail(const std::string& text, std::size_t lines = 30) {
  std::size_t at = text.size();
  for (std::size_t n = 0; n <= lines && at != std::string::npos && at > 0; ++n) {
    at = text.rfind('\n', at - 1);
  }
  return at == std::string::npos ? text : text.substr(at + 1);
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void report(const std::string& step, Clock::time_point start) {
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.0f s", seconds_since(start));
  std::cout << "fresh: " << step << ": " << figure << std::endl;
  ::testing::Test::RecordProperty(step, figure);
}

// The commit under test, cloned as its own repository into the work folder: what a newcomer's
// git clone gives, and nothing of this checkout's build or its uncommitted changes.
std::string clone_of_head(const std::string& name) {
  const Outcome head = run_program({"git", "-C", source_dir, "rev-parse", "HEAD"});
  if (head.status != 0) {
    throw std::runtime_error(source_dir + " is not a git checkout: " + head.err);
  }
  const std::string commit = head.out.substr(0, head.out.find('\n'));
  const std::string clone = work_dir + "/" + name + "/quarnix";
  std::filesystem::remove_all(clone);
  std::filesystem::create_directories(work_dir + "/" + name);
  for (const auto& argv : std::vector<std::vector<std::string>>{
           {"git", "clone", "--quiet", "--no-hardlinks", source_dir, clone},
           {"git", "-C", clone, "checkout", "--quiet", "--detach", commit}}) {
    const Outcome done = run_program(argv, {}, 120s);
    if (done.status != 0) {
      throw std::runtime_error("cannot clone " + commit + ": " + done.err);
    }
  }
  std::cout << "fresh: testing commit " << commit << std::endl;
  return clone;
}

// A brand-new Debian root holding the given files in the user's home, removed with this object.
class FreshRoot {
public:
  FreshRoot(const std::string& name, const Release& release, const std::vector<std::string>& paths)
      : path_(work_dir + "/roots/" + name) {
    remove(); // one left by a run that was killed
    const auto start = Clock::now();
    std::vector<std::string> argv = as_root({script, "make", path_, release.codename});
    argv.insert(argv.end(), paths.begin(), paths.end());
    const Outcome made = run_program(argv, {}, 10min);
    if (made.status != 0) {
      throw std::runtime_error(made.err.empty() ? "fresh_root.sh make failed" : made.err);
    }
    report(std::string("a brand-new ") + release.name + " root", start);
  }
  ~FreshRoot() { remove(); }
  FreshRoot(const FreshRoot&) = delete;
  FreshRoot& operator=(const FreshRoot&) = delete;

  // Starts a shell command as the user in the home, with these variables set.
  std::unique_ptr<ChildProcess> start(const std::string& command,
                                      const std::vector<std::string>& env = {}) const {
    std::vector<std::string> argv = as_root({script, "run", path_});
    for (const std::string& variable : env) {
      argv.insert(argv.end(), {"--env", variable});
    }
    argv.insert(argv.end(), {"--", command});
    return std::make_unique<ChildProcess>(argv);
  }
  Outcome run(const std::string& command, std::chrono::milliseconds limit) const {
    auto child = start(command);
    if (auto done = child->wait(limit)) {
      return *done;
    }
    return {-1, child->out(), child->err() + "\n(stopped after its time limit)"};
  }

  // Where a path inside the root is on the host.
  std::string at(const std::string& inside) const { return path_ + inside; }

private:
  void remove() const {
    const Outcome removed = run_program(as_root({script, "remove", path_}), {}, 5min);
    if (removed.status != 0) {
      std::cerr << "fresh: cannot remove " << path_ << ": " << removed.err;
    }
  }

  std::string path_;
};

std::string title(Display* x, Window w) {
  char* name = nullptr;
  std::string text;
  if (XFetchName(x, w, &name) != 0 && name != nullptr) {
    text = name;
    XFree(name);
  }
  return text;
}

// Waits, while the program that should open it runs, for the window of the title "Quarnix";
// looks twice a second, since what it waits for can take minutes.
std::optional<Window> game_window(XWindowInspector& x, ChildProcess& program,
                                  std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end && program.running()) {
    if (auto found = x.window_where([&](Window w) { return title(x.x(), w) == "Quarnix"; }, 0ms)) {
      return found;
    }
    std::this_thread::sleep_for(500ms);
  }
  return std::nullopt;
}

// The window is the game's, at its designed size; closed as its close button closes it, the
// program ends with status 0.
void check_and_close(XWindowInspector& x, Window w, ChildProcess& program) {
  const Geometry inner = x.xwininfo(w);
  EXPECT_EQ(inner.width, 697);
  EXPECT_EQ(inner.height, 608);
  x.close(w);
  const auto done = program.wait(60s);
  ASSERT_TRUE(done) << "the game did not end when its window was closed";
  EXPECT_EQ(done->status, 0) << tail(done->err);
}

// The labels' face came from the release's own Liberation 2 package, and no transitional package
// was installed for it (one that a later release drops, leaving the real one to autoremove).
void expect_real_fonts_package(const FreshRoot& root, const Release& release) {
  const Outcome owner =
      root.run(std::string("dpkg-query --search ") + release.liberation2_face, 60s);
  EXPECT_EQ(owner.out, std::string(release.liberation2) + ": " + release.liberation2_face + "\n")
      << owner.err;
  if (release.transitional != nullptr) {
    const Outcome status =
        root.run(std::string("dpkg-query --show --showformat='${db:Status-Status}' ") +
                     release.transitional + " 2>/dev/null || true",
                 60s);
    EXPECT_NE(status.out, "installed") << "the transitional package " << release.transitional
                                       << " was installed instead of " << release.liberation2;
  }
}

class Fresh : public ::testing::Test {
protected:
  void SetUp() override {
    // Not a skip: CI can always make roots, and a run that cannot must say so.
    if (const std::string missing = privilege().missing; !missing.empty()) {
      FAIL() << missing;
    }
  }
};

class FreshPlay : public Fresh, public ::testing::WithParamInterface<Release> {};

TEST_P(FreshPlay, OpensTheGameWindowAndEndsWithStatusZeroWhenClosed) {
  const Release release = GetParam();
  const std::string name = std::string("play-") + release.codename;
  XSession session;
  XWindowInspector x(session);
  FreshRoot root(name, release, {clone_of_head(name)});
  const auto start = Clock::now();
  auto play = root.start("cd quarnix && ./play", {"DISPLAY=" + session.display()});
  const auto w = game_window(x, *play, build_limit);
  ASSERT_TRUE(w) << "./play showed no window \"Quarnix\"; it said:\n" << tail(play->err());
  report(std::string("first ./play on ") + release.name + " to its window", start);
  check_and_close(x, *w, *play);
  expect_real_fonts_package(root, release);
}

INSTANTIATE_TEST_SUITE_P(Debian, FreshPlay, ::testing::Values(debian12, debian13),
                         [](const auto& p) { return std::string(p.param.name); });

// The package is written once, on Debian 12, and kept in the work folder for the tests that
// install it.
const std::string built_deb = work_dir + "/" + deb_name;

// Runs ./package TARGET in the root's clone and returns where the file it should write is, on
// the host, or "" with the failure recorded.
std::string package_in(const FreshRoot& root, const std::string& target, const std::string& file,
                       const std::string& step) {
  const auto start = Clock::now();
  const Outcome made = root.run("cd quarnix && ./package " + target, build_limit);
  report(step, start);
  if (made.status != 0) {
    ADD_FAILURE() << "./package " << target << " ended with status " << made.status << ":\n"
                  << tail(made.err);
    return "";
  }
  const std::string written = root.at(home + "/quarnix/build/package/" + file);
  if (!std::filesystem::exists(written)) {
    ADD_FAILURE() << written << " was not written";
    return "";
  }
  return written;
}

TEST_F(Fresh, PackageDebWritesThePackageOnDebian12) {
  std::filesystem::remove(built_deb);
  FreshRoot root("deb-bookworm", debian12, {clone_of_head("deb-bookworm")});
  const std::string deb = package_in(root, "deb", deb_name, "./package deb on Debian12");
  if (!deb.empty()) {
    std::filesystem::copy_file(deb, built_deb);
  }
}

// The paths of the package's files, as dpkg-deb lists them ("/usr/games/quarnix").
std::vector<std::string> package_paths(const std::string& deb) {
  const Outcome listed = run_program({"dpkg-deb", "--contents", deb});
  if (listed.status != 0) {
    throw std::runtime_error("dpkg-deb --contents " + deb + ": " + listed.err);
  }
  std::vector<std::string> paths;
  std::istringstream lines(listed.out);
  std::string line;
  while (std::getline(lines, line)) {
    // drwxr-xr-x root/root 0 2026-12-24 10:00 ./usr/games/
    const auto at = line.find(" ./");
    if (at == std::string::npos) {
      continue;
    }
    std::string path = line.substr(at + 2);
    path = path.substr(0, path.find(" -> "));
    if (path.size() > 1 && path.back() == '/') {
      path.pop_back();
    }
    if (path != "/") {
      paths.push_back(path);
    }
  }
  return paths;
}

bool present(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() !=
         std::filesystem::file_type::not_found;
}

class FreshInstall : public Fresh, public ::testing::WithParamInterface<Release> {};

TEST_P(FreshInstall, ThePackageInstallsStartsTheGameAndRemovesWithoutATrace) {
  const Release release = GetParam();
  ASSERT_TRUE(std::filesystem::exists(built_deb))
      << built_deb << " is missing: Fresh.PackageDebWritesThePackageOnDebian12 writes it";
  const std::vector<std::string> paths = package_paths(built_deb);
  ASSERT_FALSE(paths.empty());
  XSession session;
  XWindowInspector x(session);
  FreshRoot root(std::string("install-") + release.codename, release, {built_deb});
  std::set<std::string> there_before;
  for (const std::string& path : paths) {
    if (present(root.at(path))) {
      there_before.insert(path);
    }
  }
  auto start = Clock::now();
  const Outcome installed =
      root.run("sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install "
               "-y -qq ./quarnix_*.deb",
               install_limit);
  ASSERT_EQ(installed.status, 0) << tail(installed.err);
  report(std::string("apt-get install of the package on ") + release.name, start);
  for (const std::string& path : paths) {
    EXPECT_TRUE(present(root.at(path))) << path << " was not installed";
  }
  expect_real_fonts_package(root, release);

  auto game = root.start("/usr/games/quarnix", {"DISPLAY=" + session.display()});
  const auto w = game_window(x, *game, 60s);
  ASSERT_TRUE(w) << "/usr/games/quarnix showed no window \"Quarnix\"; it said:\n"
                 << tail(game->err());
  const auto [instance, window_class] = x.window_class(*w);
  EXPECT_EQ(instance, app_id);
  EXPECT_EQ(window_class, app_id);
  check_and_close(x, *w, *game);

  start = Clock::now();
  const Outcome removed =
      root.run("sudo DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quarnix", install_limit);
  ASSERT_EQ(removed.status, 0) << tail(removed.err);
  report(std::string("apt-get remove of the package on ") + release.name, start);
  // Its files are gone, and its folders but those that packages it brought in own as well.
  std::string left_folders;
  for (const std::string& path : paths) {
    if (there_before.count(path) != 0 || !present(root.at(path))) {
      continue;
    }
    if (std::filesystem::is_directory(root.at(path))) {
      left_folders += " " + path;
    } else {
      ADD_FAILURE() << path << " is left after apt-get remove";
    }
  }
  if (!left_folders.empty()) {
    const Outcome owners = root.run("dpkg-query --search" + left_folders, 60s);
    std::istringstream folders(left_folders);
    std::string folder;
    while (folders >> folder) {
      EXPECT_NE(owners.out.find(": " + folder + "\n"), std::string::npos)
          << folder << " is left after apt-get remove, and no other package owns it";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Debian, FreshInstall, ::testing::Values(debian12, debian13),
                         [](const auto& p) { return std::string(p.param.name); });

// The root builds its own Windows libraries, as a newcomer's machine does the first time: the
// folder this machine built names this machine's home in the package files it holds.
TEST_F(Fresh, PackageWindowsWritesTheZipOnDebian12) {
  FreshRoot root("windows-bookworm", debian12, {clone_of_head("windows-bookworm")});
  const std::string zip = package_in(root, "windows", zip_name,
                                     "./package windows on Debian12, its Windows libraries built");
  if (zip.empty()) {
    return;
  }
  const Outcome listed = run_program({"unzip", "-Z1", zip});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::string top = zip_name.substr(0, zip_name.size() - 4);
  EXPECT_NE(listed.out.find(top + "/quarnix.exe\n"), std::string::npos) << listed.out;
}

} // namespace
} // namespace quarnix::testing
