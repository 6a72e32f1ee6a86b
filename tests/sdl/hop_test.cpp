// SPDX-License-Identifier: GPL-3.0-or-later
// A hop between programs as a pupil sees it: the screen, sampled every few
// milliseconds from menu1 to factpage and back, shows only whole screens the
// programs drew (the headless host's snapshots of the same keys), never a
// black, half-drawn window or the desktop behind; with a sound device and
// without one, which is said once and leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "screen_sampler.h"
#include "support/program_runner.h"
#include "window_fixture.h"
#include "x_session.h"

namespace slate::test {
namespace {

constexpr int kScale = 3;
constexpr int kWidth_px = 320;
constexpr int kHeight_px = 200;

// The screens the headless host showed for these keys, in order, as 8-bit
// RGB, and where the chains fall: hops[n] is the last screen before one.
struct Screens {
  std::vector<std::string> pictures;
  std::vector<std::size_t> hops;
};

Screens headlessScreens(const std::string& keys) {
  ProgramSandbox box;
  box.writeKeys(keys);
  const ProgramRun run = box.run("menu1", {{"SLATE_SNAPSHOTS", box.path("shots")}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;  // the key script ran out at a wait
  std::vector<std::filesystem::path> shots;
  for (const auto& shot : std::filesystem::directory_iterator(box.path("shots"))) {
    shots.push_back(shot.path());
  }
  std::sort(shots.begin(), shots.end());
  Screens screens;
  for (const auto& shot : shots) {
    screens.pictures.push_back(
        runCommand({"convert", shot.string(), "-depth", "8", "rgb:-"}, cleanEnvironment()).output);
  }
  // One snapshot for each screen record of the trace.
  std::istringstream trace(run.traceText);
  std::size_t shown = 0;
  for (std::string line; std::getline(trace, line);) {
    if (line.starts_with("screen ")) ++shown;
    if (line.starts_with("chain ") && shown > 0) screens.hops.push_back(shown - 1);
  }
  EXPECT_EQ(shown, screens.pictures.size());
  return screens;
}

// How much of a picture is black, for the report.
std::string describe(const std::string& picture) {
  std::size_t black = 0;
  for (std::size_t at = 0; at + 2 < picture.size(); at += 3) {
    if (picture[at] == 0 && picture[at + 1] == 0 && picture[at + 2] == 0) ++black;
  }
  std::ostringstream text;
  text << 100 * black / std::max<std::size_t>(1, picture.size() / 3) << "% black";
  return text.str();
}

struct Sound {
  const char* name;
  const char* driver;  // SDL_AUDIODRIVER, or nullptr for what the machine has
};

class HopTest : public WindowFixture, public ::testing::WithParamInterface<Sound> {
 protected:
  void key(const std::string& window, const std::string& name) {
    x_->run({"xdotool", "windowfocus", "--sync", window});
    x_->run({"xdotool", "key", name});
  }
  void enter(const std::string& window, const std::string& text) {
    x_->run({"xdotool", "windowfocus", "--sync", window});
    x_->run({"xdotool", "type", "--delay", "30", text});
    x_->run({"xdotool", "key", "Return"});
  }
};

TEST_P(HopTest, EverySampledFrameIsAWholeScreenOfOneProgram) {
  const Screens screens = headlessScreens("A N N enter 4 B enter 4 space 3");
  ASSERT_EQ(screens.hops.size(), 2u);

  Environment env = x_->environment();
  env["TMPDIR"] = box_.dir().string();
  env["SLATE_SCALE"] = std::to_string(kScale);
  if (GetParam().driver) env["SDL_AUDIODRIVER"] = GetParam().driver;
  box_.writeFile("leaks.supp", "leak:libdbus-1.so\n");
  env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + box_.path("leaks.supp");
  program_ = startProcess({std::string(SLATE_BIN_DIR) + "/menu1"}, env, box_.dir().string(), -1,
                          box_.path("stderr.txt"));
  const std::string menu = x_->findWindow("menu1");
  ASSERT_NE(menu, "") << box_.readFile("stderr.txt");
  enter(menu, "ANN");
  enter(menu, "4B");

  // The window stays where it is across the hops: its screen is sampled there.
  const std::string geometry = x_->run({"xdotool", "getwindowgeometry", "--shell", menu}).output;
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(geometry.c_str(), "WINDOW=%*d X=%d Y=%d", &x, &y), 2) << geometry;
  ScreenSampler sampler(x_->display(), x, y, kWidth_px * kScale, kHeight_px * kScale, kScale);

  key(menu, "4");
  const std::string facts = x_->findWindow("factpage");
  ASSERT_NE(facts, "") << box_.readFile("stderr.txt");
  key(facts, "space");
  key(facts, "3");
  // Back in menu1 (whose window may reuse the first one's number): the
  // sampling ends once factpage's window has made way for it.
  bool back = false;
  for (int attempt = 0; attempt < 100 && !back; ++attempt) {
    back = x_->findWindow("factpage", false).empty() && !x_->findWindow("menu1", false).empty();
  }
  ASSERT_TRUE(back) << box_.readFile("stderr.txt");
  const std::vector<std::string>& seen = sampler.stop();

  // At each hop the old program's last screen is followed at once by the new
  // one's first: nothing in between, however briefly.
  for (const std::size_t hop : screens.hops) {
    const std::string& last = screens.pictures[hop];
    const std::string& first = screens.pictures[hop + 1];
    const auto left = std::find(seen.rbegin(), seen.rend(), last);
    ASSERT_NE(left, seen.rend()) << "the screen before hop " << hop << " was not seen in "
                                 << sampler.samples() << " samples";
    const auto next = left.base();
    ASSERT_NE(next, seen.end()) << "nothing was seen after hop " << hop;
    EXPECT_TRUE(*next == first) << "after hop " << hop << " a picture (" << describe(*next)
                                << ") came before the next program's screen";
  }

  EXPECT_EQ(stopProcess(program_), 0);
  program_ = -1;
  // Nothing but the programs' own files is left in the temporary folder.
  for (const auto& entry : std::filesystem::directory_iterator(box_.dir())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("pulse-")) << entry.path();
  }
  const std::string said = box_.readFile("stderr.txt");
  EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.find("ALSA"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Sound, HopTest,
                         ::testing::Values(Sound{"WithASoundDevice", "dummy"},
                                           Sound{"WithWhateverTheMachineHas", nullptr}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace slate::test
