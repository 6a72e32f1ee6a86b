// SPDX-License-Identifier: GPL-3.0-or-later
// A window start does without what buys a pupil nothing: no dbus-launch
// forked when there is no session bus and none to be had, the compose table
// read from the user's compiled copy after the first start, and none of it
// left in the environment of the programs started after.
#include "common/hosts/sdl/video_environment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "window_fixture.h"
#include "x_session.h"

namespace slate::sdl {
namespace {

// One machine as videoStartVariables sees it: env answers the variable lookups, existing the path
// checks, and expected is the full set of variables it must ask for.
struct StartCase {
  const char* name;
  std::map<std::string, std::string> env;
  std::set<std::string> existing;
  bool superuser;
  std::map<std::string, std::string> expected;
};

const char* const kNoBus = kNoSessionBus;

class VideoStartVariablesTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(VideoStartVariablesTest, SetsOnlyWhatTheMachineLacks) {
  const StartCase& c = GetParam();
  const auto variables = videoStartVariables(
      [&](const char* name) -> const char* {
        const auto found = c.env.find(name);
        return found == c.env.end() ? nullptr : found->second.c_str();
      },
      [&](const std::string& path) { return c.existing.count(path) > 0; }, c.superuser);
  std::map<std::string, std::string> got;
  // In a map the order of the variables does not matter; comparing it whole makes one variable too
  // many fail like a missing one.
  for (const Variable& variable : variables) got[variable.name] = variable.value;
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, VideoStartVariablesTest,
    ::testing::Values(
        StartCase{"BareSession",
                  {{"HOME", "/home/ann"}},
                  {},
                  false,
                  {{"DBUS_SESSION_BUS_ADDRESS", kNoBus},
                   {"XCOMPOSECACHE", "/home/ann/.cache/slate/compose"}}},
        StartCase{"DesktopWithABus",
                  {{"HOME", "/home/ann"}, {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/bus"}},
                  {},
                  false,
                  {{"XCOMPOSECACHE", "/home/ann/.cache/slate/compose"}}},
        StartCase{"UserBusInTheRuntimeFolder",
                  {{"HOME", "/home/ann"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                  {"/run/user/1000/bus"},
                  false,
                  {{"XCOMPOSECACHE", "/home/ann/.cache/slate/compose"}}},
        StartCase{"DbusLaunchMayFindABusForTheDisplay",
                  {{"HOME", "/home/ann"}},
                  {"/usr/bin/dbus-launch"},
                  false,
                  {{"XCOMPOSECACHE", "/home/ann/.cache/slate/compose"}}},
        StartCase{"RuntimeFolderWithoutABus",
                  {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
                  {},
                  true,
                  {{"DBUS_SESSION_BUS_ADDRESS", kNoBus}}},
        StartCase{"RelativeFoldersAreNotTaken",
                  {{"HOME", "/home/ann"}, {"XDG_RUNTIME_DIR", "run"}, {"XDG_CACHE_HOME", "c"}},
                  {"run/bus"},
                  false,
                  {{"DBUS_SESSION_BUS_ADDRESS", kNoBus},
                   {"XCOMPOSECACHE", "/home/ann/.cache/slate/compose"}}},
        StartCase{"CacheFolderOfTheDesktop",
                  {{"HOME", "/home/ann"}, {"XDG_CACHE_HOME", "/var/cache/ann"}},
                  {},
                  false,
                  {{"DBUS_SESSION_BUS_ADDRESS", kNoBus},
                   {"XCOMPOSECACHE", "/var/cache/ann/slate/compose"}}},
        StartCase{"SuperuserGetsNoComposeCache",
                  {{"HOME", "/root"}},
                  {},
                  true,
                  {{"DBUS_SESSION_BUS_ADDRESS", kNoBus}}},
        StartCase{"TheUsersOwnComposeCacheIsKept",
                  {{"HOME", "/home/ann"}, {"XCOMPOSECACHE", "/home/ann/xc"}},
                  {},
                  false,
                  {{"DBUS_SESSION_BUS_ADDRESS", kNoBus}}},
        StartCase{"LibX11sDefaultCacheIsKept",
                  {{"HOME", "/home/ann"}},
                  {"/home/ann/.compose-cache"},
                  false,
                  {{"DBUS_SESSION_BUS_ADDRESS", kNoBus}}},
        StartCase{"AnEqualsSignWouldNameATable",
                  {{"HOME", "/home/a=b"}},
                  {},
                  false,
                  {{"DBUS_SESSION_BUS_ADDRESS", kNoBus}}},
        StartCase{"NoHomeNoCache", {}, {}, false, {{"DBUS_SESSION_BUS_ADDRESS", kNoBus}}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Every program's window has the one class the desktop entry names, unless
// the user has named one.
TEST(WindowClass, EveryWindowHasTheClassTheDesktopEntryNames) {
  const auto none = [](const char*) -> const char* { return nullptr; };
  const std::optional<Variable> set = windowClassVariable(none);
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->name, "SDL_VIDEO_X11_WMCLASS");
  EXPECT_EQ(set->value, kWindowClass);
  EXPECT_FALSE(windowClassVariable([](const char* name) -> const char* {
    return std::string(name) == "SDL_VIDEO_X11_WMCLASS" ? "mine" : nullptr;
  }));

  std::ifstream entry(std::filesystem::path(SLATE_BIN_DIR) / ".." / "desktop" / "slate.desktop");
  ASSERT_TRUE(entry) << "no built desktop entry";
  std::vector<std::string> named;
  for (std::string line; std::getline(entry, line);) {
    if (line.starts_with("StartupWMClass=")) named.push_back(line.substr(15));
  }
  EXPECT_EQ(named, std::vector<std::string>{kWindowClass});
}

// A variable's value, or nothing.
std::optional<std::string> variable(const char* name) {
  // Unset must stay apart from set to empty, which the restore test depends on. The text is copied
  // because a later setenv or unsetenv may spoil the pointer getenv gave.
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(VideoStartEnvironment, PutsTheEnvironmentBackAsItWas) {
  test::ScratchFolder folder;
  // Empty, unset and set are three states to restore; putting an empty variable back as unset
  // would fail the checks below.
  setenv("SLATE_TEST_WAS_EMPTY", "", 1);
  unsetenv("SLATE_TEST_WAS_UNSET");
  setenv("SLATE_TEST_WAS_SET", "before", 1);
  {
    // The object needs a name: a temporary would be destroyed, and the variables put back, before
    // the checks ran.
    const VideoStartEnvironment during({{"SLATE_TEST_WAS_EMPTY", "a"},
                                        {"SLATE_TEST_WAS_UNSET", "b"},
                                        {"SLATE_TEST_WAS_SET", "c"},
                                        {"XCOMPOSECACHE", folder.file("cache/slate/compose")}});
    EXPECT_EQ(variable("SLATE_TEST_WAS_EMPTY"), "a");
    EXPECT_EQ(variable("SLATE_TEST_WAS_UNSET"), "b");
    EXPECT_EQ(variable("SLATE_TEST_WAS_SET"), "c");
    EXPECT_EQ(variable("XCOMPOSECACHE"), folder.file("cache/slate/compose"));
    struct stat made {};
    ASSERT_EQ(stat(folder.file("cache/slate/compose").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);
  }
  EXPECT_EQ(variable("SLATE_TEST_WAS_EMPTY"), "");
  EXPECT_EQ(variable("SLATE_TEST_WAS_UNSET"), std::nullopt);
  EXPECT_EQ(variable("SLATE_TEST_WAS_SET"), "before");
  // Holds only when the test program itself was started without XCOMPOSECACHE, since an earlier
  // value would come back here.
  EXPECT_EQ(variable("XCOMPOSECACHE"), std::nullopt);
  unsetenv("SLATE_TEST_WAS_EMPTY");
  unsetenv("SLATE_TEST_WAS_SET");
}

TEST(VideoStartEnvironment, TakesNoComposeFolderOthersCouldWriteOrSwap) {
  test::ScratchFolder folder;
  const std::string open = folder.file("open");
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  const std::string linked = folder.file("linked");
  std::filesystem::create_directory_symlink(open, linked);
  // Writable by all, then by the group only.
  for (const mode_t mode : {0777, 0770}) {
    ASSERT_EQ(chmod(open.c_str(), mode), 0);
    for (const std::string& path : {open, linked}) {
      const VideoStartEnvironment during({{"XCOMPOSECACHE", path}});
      EXPECT_EQ(variable("XCOMPOSECACHE"), std::nullopt) << path << " " << std::oct << mode;
    }
  }
  ASSERT_EQ(chmod(open.c_str(), 0700), 0);
  {
    const VideoStartEnvironment during({{"XCOMPOSECACHE", linked}});
    EXPECT_EQ(variable("XCOMPOSECACHE"), std::nullopt) << "a link is not the folder itself";
  }
  // The user's own private folder, already there, is taken; another user's is not.
  {
    const VideoStartEnvironment during({{"XCOMPOSECACHE", open}});
    EXPECT_EQ(variable("XCOMPOSECACHE"), open);
  }
  if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(chown(open.c_str(), kNobody, kNobody), 0);
  const VideoStartEnvironment during({{"XCOMPOSECACHE", open}});
  EXPECT_EQ(variable("XCOMPOSECACHE"), std::nullopt) << "another user's folder";
}

}  // namespace
}  // namespace slate::sdl

namespace slate::test {
namespace {

// start() writes the same number out in setpriv's arguments, so the two must change together.
constexpr uid_t kNobody = 65534;

// A window program started as an ordinary user (the superuser has no compose
// cache), with no session bus and a dbus-launch on the path that leaves a
// mark if anything runs it.
class VideoStartWindowTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so it is checked here; home_ then
    // stays empty and TearDown removes nothing.
    if (IsSkipped()) return;
    std::string name = "/tmp/slate-user-XXXXXX";
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    home_ = name;
    std::filesystem::create_directories(home_ / "bin");
    // The script leaves its mark and fails, so it gives libdbus no address. The stream is a
    // temporary, closed at the end of the statement, before the file can be run.
    std::ofstream(home_ / "bin" / "dbus-launch")
        << "#!/bin/sh\ntouch \"" << (home_ / "dbus-launch-ran").string() << "\"\nexit 1\n";
    // Others need read and execute, because under root the file stays root's while kNobody runs
    // it.
    std::filesystem::permissions(
        home_ / "bin" / "dbus-launch",
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec);
    programs_ = SLATE_BIN_DIR;
    if (geteuid() == 0) {
      // Only the folder itself changes hands, which is enough for the user to create .cache and
      // the mark in it; bin and the copied programs stay root's.
      ASSERT_EQ(chown(home_.c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(chmod(home_.c_str(), 0755), 0);
      // The build may lie where only root can reach it (under /root): the
      // user runs copies, each with the modules it loads from beside it.
      programs_ = home_ / "programs";
      std::filesystem::create_directories(programs_);
      for (const char* file : {"menu1", "factpage", "slate-desktop.so"}) {
        std::filesystem::copy_file(std::filesystem::path(SLATE_BIN_DIR) / file, programs_ / file);
      }
    }
  }
  void TearDown() override {
    WindowFixture::TearDown();
    std::error_code ignored;
    if (!home_.empty()) std::filesystem::remove_all(home_, ignored);
  }

  void start(const std::string& program) {
    Environment env = x_->environment();
    // These could let the tester's own session decide the outcome: a bus address or runtime folder
    // might do away with the no-bus case, and a cache setting would move the table out of home_,
    // where composeCache() looks.
    env.erase("DBUS_SESSION_BUS_ADDRESS");
    env.erase("XDG_RUNTIME_DIR");
    env.erase("XDG_CACHE_HOME");
    env.erase("XCOMPOSECACHE");
    env["HOME"] = home_.string();
    env["TMPDIR"] = home_.string();
    env["PATH"] = (home_ / "bin").string() + ":/usr/bin:/bin";
    env["SLATE_SCALE"] = "2";
    env["SLATE_VOLUME"] = "0";
    // Where the user can read it (the sandbox is the superuser's own).
    std::ofstream(home_ / "leaks.supp") << "leak:libdbus-1.so\n";
    env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + (home_ / "leaks.supp").string();
    std::vector<std::string> argv = {(programs_ / program).string()};
    if (geteuid() == 0) {
      // setpriv changes the user and then execs the program in its own place, so the process id
      // stays the one startEnvironment() looks up in /proc.
      argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    program_ = startProcess(argv, env, home_.string(), -1, box_.path("stderr.txt"));
  }

  std::vector<std::filesystem::path> composeCache() const {
    std::vector<std::filesystem::path> files;
    // With an error_code a missing folder gives an empty list, which the size check in the test
    // reports, instead of an exception.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(home_ / ".cache/slate/compose", error)) {
      files.push_back(entry.path());
    }
    return files;
  }

  // The environment the process was started with by its last exec.
  std::string startEnvironment() const {
    // This is the block handed over at exec: later setenv calls in the program do not show, so
    // what is found here came from whatever started it.
    std::ifstream in("/proc/" + std::to_string(program_) + "/environ", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Entries end in a zero byte; newlines let a failed check print one to a line.
    for (char& c : text) {
      if (c == '\0') c = '\n';
    }
    return text;
  }

  std::filesystem::path home_;
  std::filesystem::path programs_;
};

// Where dbus-launch is installed it may find a bus kept for the display, so
// libdbus is left to run it; only where it is not is its fork a waste.
bool autolaunchPossible() {
  return std::filesystem::exists(sdl::kDbusLaunch);
}

TEST_F(VideoStartWindowTest, NoBusForkedAComposeCacheKeptAndNothingHandedOn) {
  start("menu1");
  std::string window = x_->findWindow("menu1");
  ASSERT_NE(window, "") << box_.readFile("stderr.txt");
  // Where dbus-launch is installed the left side is false and the check passes whatever happened;
  // elsewhere a mark fails it.
  EXPECT_FALSE(!autolaunchPossible() && std::filesystem::exists(home_ / "dbus-launch-ran"));
  const auto cache = composeCache();
  EXPECT_EQ(cache.size(), 1u) << "libX11 kept no compiled compose table";
  struct stat folder {};
  ASSERT_EQ(stat((home_ / ".cache/slate/compose").c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  // menu1 to factpage: the next program starts without the settings.
  for (const char* keys : {"ANN", "4B"}) {
    x_->run({"xdotool", "windowfocus", "--sync", window});
    x_->run({"xdotool", "type", "--delay", "30", keys});
    x_->run({"xdotool", "key", "Return"});
  }
  x_->run({"xdotool", "key", "4"});
  // Once this window is up the exec is past, so startEnvironment() reads factpage's variables and
  // not menu1's.
  ASSERT_NE(x_->findWindow("factpage"), "") << box_.readFile("stderr.txt");
  const std::string handedOn = startEnvironment();
  // start() took both names out of menu1's environment, so one found here would be a setting from
  // menu1's own window start.
  EXPECT_EQ(handedOn.find("DBUS_SESSION_BUS_ADDRESS"), std::string::npos) << handedOn;
  EXPECT_EQ(handedOn.find("XCOMPOSECACHE"), std::string::npos) << handedOn;
  // The second start maps the same compiled table; it writes no other.
  EXPECT_EQ(composeCache(), cache);
  // Looked at again because factpage's start is covered only now.
  EXPECT_FALSE(!autolaunchPossible() && std::filesystem::exists(home_ / "dbus-launch-ran"));
}

}  // namespace
}  // namespace slate::test
