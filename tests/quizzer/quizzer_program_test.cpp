// SPDX-License-Identifier: GPL-3.0-or-later
// The game as the pupil sees it, reached from the launcher: the banner on
// the start screen and on the scored drill screen, and the same banner and
// start screen again after "Do it again".
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "support/pixel_probe.h"
#include "support/program_runner.h"
#include "support/program_trace.h"
#include "support/snapshot.h"

namespace slate::test {
namespace {

// The banner as the program builds it: header, a blank first row, the
// stored values, zeros.
std::vector<std::int16_t> builtBanner() {
  std::vector<std::int16_t> banner(1001, 0);
  banner[0] = 464;
  banner[1] = 16;
  const auto values = assets::quizzerBannerValues();
  std::copy(values.begin(), values.end(), banner.begin() + 31);
  return banner;
}

TEST(QuizzerProgram, ShowsItsBannerOnEveryStartAndOnTheScoredDrillScreen) {
  ProgramSandbox box;
  // Option 3, three problems answered 0 (always wrong), "Do it again",
  // then the option menu again, where the script ends.
  box.writeKeys(typed("Pat") + "enter enter 2 3 3 enter 0 space 0 space 0 space 1");
  const ProgramRun run =
      box.run("menu1", {{"SLATE_SEED", "3"}, {"SLATE_SNAPSHOTS", box.path("shots")}});
  ASSERT_EQ(run.exitStatus, 3) << run.stderrText;
  const ProgramPart part = partAfterChainTo(parseTrace(run.traceText), "quizzer");
  const std::vector<TraceRecord> screens = part.screens();
  // Option, count (2 keys), three answers and prompts, the end menu, the
  // option menu again.
  ASSERT_EQ(screens.size(), 11U);
  ASSERT_EQ(part.records.back().kind, "end");

  const PicturePixels banner = readPicture(builtBanner());
  ASSERT_EQ(banner.width_px, 232);
  ASSERT_EQ(banner.rows, 16);
  std::set<int> colours;
  for (int x = 0; x < banner.width_px; ++x) {
    EXPECT_EQ(banner.at(x, 0), 0) << "top row, x " << x;
    EXPECT_EQ(banner.at(x, 15), 0) << "bottom row, x " << x;
  }
  for (auto c : banner.colours) colours.insert(c);
  EXPECT_EQ(colours, (std::set<int>{0, 1, 2})) << "cyan letters, magenta dots, black";

  const Snapshot start(box.path("shots") + "/" + part.snapshotName(0));
  EXPECT_EQ(pictureMismatch(start, builtBanner(), 70, 25), "") << "start screen";
  EXPECT_EQ(boxMismatch(start, 0, 64, 319, 87, 0), "");
  const Snapshot drill(box.path("shots") + "/" + part.snapshotName(3));
  EXPECT_EQ(pictureMismatch(drill, builtBanner(), 10, 20), "") << "scored drill screen";

  const Snapshot again(box.path("shots") + "/" + part.snapshotName(10));
  EXPECT_EQ(screens[10].rows, screens[0].rows);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(again.pixel(x, y), start.pixel(x, y)) << "start screen top at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace slate::test
