// SPDX-License-Identifier: GPL-3.0-or-later
// What a hop hands the next program in real windows, along a chain of three
// (menu1, quizzer, menu1, quizzer, each drill answering with a tune): no
// descriptor beyond the first program's, and the finding that there is no
// sound device, so that it is said once in the whole chain.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/hosts/sdl/sound_probe.h"
#include "support/program_runner.h"
#include "window_fixture.h"
#include "x_session.h"

namespace slate::test {
namespace {

// What the program's descriptors are, one a line in sorted order ("socket",
// "/dev/null"), without their numbers: a descriptor handed across an exec
// and closed after it leaves the next one opened at another number.
std::string descriptors(pid_t pid) {
  std::vector<std::string> found;
  std::error_code error;
  const std::filesystem::path folder = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    // A socket's or pipe's own number says nothing of what it is.
    if (const auto bracket = target.find(":[");
        bracket != std::string::npos && !target.starts_with("anon_inode")) {
      target.resize(bracket);
    }
    found.push_back(target);
  }
  std::sort(found.begin(), found.end());
  std::string text;
  for (const std::string& target : found) text += target + "\n";
  return text;
}

class HandOnTest : public WindowFixture {
 protected:
  void start(const Environment& settings) {
    Environment env = x_->environment();
    env["TMPDIR"] = box_.dir().string();
    env["SLATE_SCALE"] = "1";
    env["SLATE_SEED"] = "7";
    for (const auto& [name, value] : settings) env[name] = value;
    box_.writeFile("leaks.supp", "leak:libdbus-1.so\n");
    env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + box_.path("leaks.supp");
    program_ = startProcess({std::string(SLATE_BIN_DIR) + "/menu1"}, env, box_.dir().string(), -1,
                            box_.path("stderr.txt"));
  }
  // The next program's window once it is up (the one before may still be
  // there: what holds it is what the descriptor test looks at).
  std::string hopTo(const std::string& next) {
    // A drill's answers take more than a second each to play out.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limit) {
      if (std::string window = x_->findWindow(next); !window.empty()) return window;
    }
    ADD_FAILURE() << "no hop to " << next << ": " << box_.readFile("stderr.txt");
    return "";
  }
  void keys(const std::string& window, const std::vector<std::string>& names) {
    x_->run({"xdotool", "windowfocus", "--sync", window});
    for (const std::string& name : names) x_->run({"xdotool", "key", name});
  }

  // Signs Ann in, then quizzer's option 4 with three facts, menu1 again, and
  // quizzer's option 4 with three facts again, which ends the run.
  // whileLast runs in the last program, before its facts.
  void runChain(const std::function<void()>& whileLast = [] {}) {
    const std::string menu = x_->findWindow("menu1");
    ASSERT_NE(menu, "") << box_.readFile("stderr.txt");
    keys(menu, {"A", "N", "N", "Return", "4", "B", "Return", "2"});
    const std::string drill = hopTo("quizzer");
    ASSERT_NE(drill, "");
    keys(drill, {"4", "3", "Return", "1", "2", "3", "2"});
    const std::string again = hopTo("menu1");
    ASSERT_NE(again, "");
    keys(again, {"2"});
    const std::string last = hopTo("quizzer");
    ASSERT_NE(last, "");
    whileLast();
    keys(last, {"4", "3", "Return", "1", "2", "3", "4"});
    EXPECT_EQ(waitForExit(program_, 30), 0) << box_.readFile("stderr.txt");
    program_ = -1;
  }
};

TEST_F(HandOnTest, AfterThreeHopsTheProgramHoldsTheFirstProgramsDescriptors) {
  start({{"SLATE_VOLUME", "0"}});
  ASSERT_NE(x_->findWindow("menu1"), "") << box_.readFile("stderr.txt");
  const std::string first = descriptors(program_);
  ASSERT_NE(first, "");
  runChain([&] {
    // The old window's connection goes once the new window is shown.
    std::string now = descriptors(program_);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (now != first && std::chrono::steady_clock::now() < limit) {
      usleep(10000);
      now = descriptors(program_);
    }
    EXPECT_EQ(now, first);
  });
}

struct NoSound {
  const char* name;
  const char* driver;  // SDL_AUDIODRIVER; nullptr for none named
};

class NoSoundDeviceTest : public HandOnTest, public ::testing::WithParamInterface<NoSound> {};

TEST_P(NoSoundDeviceTest, IsSaidOnceInAChainThatPlaysTunesAcrossHops) {
  Environment settings = {{"HOME", box_.dir().string()}};
  if (GetParam().driver) {
    settings["SDL_AUDIODRIVER"] = GetParam().driver;
  } else {
    // The machine's own: only where the probe finds nothing to try.
    const sdl::SoundProbe probe = sdl::probeSound(
        [&settings](const char* name) -> const char* {
          if (settings.count(name)) return settings[name].c_str();
          return std::string_view(name) == "SDL_AUDIODRIVER" ? nullptr : std::getenv(name);
        },
        [](const std::string& path) { return ::access(path.c_str(), F_OK) == 0; });
    if (probe.possible) GTEST_SKIP() << "this machine may have a sound device";
  }
  start(settings);
  runChain();
  const std::string said = box_.readFile("stderr.txt");
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("quizzer: no sound"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Machines, NoSoundDeviceTest,
                         ::testing::Values(NoSound{"NothingToBeFound", nullptr},
                                           NoSound{"ADriverThatFails", "nosuchdriver"}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace slate::test
