// SPDX-License-Identifier: GPL-3.0-or-later
// The tutor as the pupil meets it: from the launcher to the set-up screen
// and back, and the board's pixels as the snapshots show them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "support/pixel_probe.h"
#include "support/program_runner.h"
#include "support/program_trace.h"
#include "support/snapshot.h"

namespace slate::test {
namespace {

using ::testing::HasSubstr;

std::vector<std::int16_t> copied(std::span<const std::int16_t> picture) {
  return {picture.begin(), picture.end()};
}

TEST(BorrowerFromTheLauncher, AsksTheDigitsUnderItsPicturesAndGoesBack) {
  ProgramSandbox box;
  // Keys the digit question must drop (1, 6, x) before the 3; a one-problem
  // demonstration; back to the menu from the end menu, and quit there.
  box.writeKeys(typed("Pat") + "enter enter 1 1 6 x 3 1 1 enter space 2 6");
  const ProgramRun run =
      box.run("menu1", {{"SLATE_SEED", "4"}, {"SLATE_SNAPSHOTS", box.path("shots")}});
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<TraceRecord> trace = parseTrace(run.traceText);
  const ProgramPart part = partAfterChainTo(trace, "borrower");
  ASSERT_EQ(part.records.back().kind, "chain");
  EXPECT_EQ(part.records.back().argument, "menu1");
  EXPECT_EQ(trace.back().kind, "end");

  const std::vector<TraceRecord> screens = part.screens();
  ASSERT_GE(screens.size(), 4U);
  // At the dropped keys and at the 3 the question waits unanswered; the 3 is echoed.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(screens[i].rows[9], " How many digits? (2-5)") << i;
  EXPECT_THAT(screens[4].screenText(), HasSubstr(" How many digits? (2-5) 3\n"));
  EXPECT_THAT(screens[4].screenText(), HasSubstr("Which option do you want:"));
  EXPECT_THAT(screens.back().screenText(), HasSubstr("Loading Menu..."));

  const Snapshot shot(box.path("shots") + "/" + part.snapshotName(0));
  const std::vector<std::pair<std::vector<std::int16_t>, std::pair<int, int>>> pictures = {
      {copied(assets::titlePicture()), {10, 0}},
      {copied(assets::headingPicture()), {90, 10}},
      {copied(assets::sidePicture()), {220, 100}},
  };
  for (const auto& [picture, place] : pictures) {
    for (const PicturePixel& corner : pictureCorners(picture, 1000)) {
      EXPECT_EQ(shot.pixel(place.first + corner.x, place.second + corner.y), corner.colour)
          << "picture pixel (" << corner.x << ", " << corner.y << ") at " << place.first;
    }
  }
}

// Where the cells stand is the board's own (board_test); here the real
// program shows which column it works and where it waits for the answer.
struct BoardShot {
  int digitCount;
  std::vector<int> cellLefts;
};

void PrintTo(const BoardShot& c, std::ostream* out) {
  *out << c.digitCount << " digits";
}

class BoardSnapshots : public ::testing::TestWithParam<BoardShot> {};

TEST_P(BoardSnapshots, HighlightTheOnesAndWaitUnderThem) {
  const BoardShot& c = GetParam();
  ProgramSandbox box;
  // Option 3, three problems; the snapshot at the first answer digit shows
  // the board with the ones column worked.
  box.writeKeys(std::to_string(c.digitCount) + " 3 3 enter 0");
  const ProgramRun run =
      box.run("borrower", {{"SLATE_SEED", "9"}, {"SLATE_SNAPSHOTS", box.path("shots")}});
  EXPECT_EQ(run.exitStatus, 3) << run.stderrText;
  const Snapshot shot(box.path("shots") + "/0005.png");

  const int n = c.digitCount;
  for (int p = 1; p <= n; ++p) {
    // Every digit picture is lit at (4, 3); the ones column is highlighted.
    const int colour = p == n ? 1 : 3;
    EXPECT_EQ(shot.pixel(c.cellLefts[p - 1] + 5, 104 + 3), colour) << "top, position " << p;
    EXPECT_EQ(shot.pixel(c.cellLefts[p - 1] + 5, 119 + 3), colour) << "bottom, position " << p;
  }
  // The cursor waits under the ones.
  EXPECT_EQ(shot.pixel(c.cellLefts[n - 1] + 1, 151), 3);
  EXPECT_EQ(shot.pixel(c.cellLefts[n - 1] + 13, 152), 3);
}

INSTANTIATE_TEST_SUITE_P(DigitCounts, BoardSnapshots,
                         ::testing::Values(BoardShot{2, {128, 144}},
                                           BoardShot{5, {104, 120, 136, 152, 168}}),
                         [](const auto& instance) {
                           return std::to_string(instance.param.digitCount) + "Digits";
                         });

}  // namespace
}  // namespace slate::test
