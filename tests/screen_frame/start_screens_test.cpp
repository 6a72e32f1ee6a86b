// SPDX-License-Identifier: GPL-3.0-or-later
// Each program's start screen as the pupil sees it, reached from the
// launcher, and the way back from its continue prompt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "common/platform/picture.h"
#include "support/pixel_probe.h"
#include "support/program_runner.h"
#include "support/program_trace.h"
#include "support/snapshot.h"

namespace slate::test {
namespace {

using ::testing::HasSubstr;

// A banner as the program builds it: the header, zeros (the blank first
// row), then the stored values from word firstValueWord, zeros to the end.
std::vector<std::int16_t> bannerOf(int width_px, int rows, std::span<const std::int16_t> values,
                                   std::size_t firstValueWord) {
  std::vector<std::int16_t> banner(
      std::max(firstValueWord + values.size(), PicturePixels::wordsFor(width_px, rows)), 0);
  banner[0] = static_cast<std::int16_t>(2 * width_px);
  banner[1] = static_cast<std::int16_t>(rows);
  std::copy(values.begin(), values.end(), banner.begin() + firstValueWord);
  return banner;
}

struct PlacedPicture {
  std::string what;
  std::vector<std::int16_t> picture;
  int x_px;
  int y_px;
};

struct StartScreenCase {
  std::string program;
  char menuKey;
  std::vector<PlacedPicture> pictures;
  int blankFrom_px;  // newScreen blanks from this pixel row down (200: nothing)
  int emptyLine_px;  // a pixel row below it that no text covers (-1: none)
  std::vector<std::pair<int, std::string>> rows;  // text row (1..25), its text
  bool bellOnWrongKey;
  std::string leaveKey;  // the continue prompt's key that goes back to the menu
};

std::vector<std::int16_t> copied(std::span<const std::int16_t> picture) {
  return {picture.begin(), picture.end()};
}

std::vector<StartScreenCase> startScreenCases() {
  const PlacedPicture continuePrompt{"continue picture", copied(assets::continuePicture()), 40,
                                     177};
  return {
      {"gridpage",
       '3',
       {{"title", copied(assets::titlePicture()), 10, 10},
        {"banner", bannerOf(236, 21, assets::gridpageBannerValues(), 32), 70, 25},
        continuePrompt},
       80,
       88,
       {{11, "   This program makes Subtraction"},
        {13, "   Worksheets."},
        {16, "   Your printer must be on to print"},
        {18, "   the worksheet."}},
       true,
       "esc"},
  };
}

void PrintTo(const StartScreenCase& c, std::ostream* out) {
  *out << c.program;
}

class StartScreens : public ::testing::TestWithParam<StartScreenCase> {};

TEST_P(StartScreens, ShowThePicturesAndLeaveToTheMenu) {
  const StartScreenCase& c = GetParam();
  ProgramSandbox box;
  // A wrong key at the continue prompt first; it must not end the wait.
  box.writeKeys(typed("Pat") + "enter enter " + c.menuKey + " x " + c.leaveKey + " 6");
  const ProgramRun run =
      box.runInProcess("menu1", {{"SLATE_SEED", "11"}, {"SLATE_SNAPSHOTS", box.path("shots")}});
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<TraceRecord> trace = parseTrace(run.traceText);
  const ProgramPart part = partAfterChainTo(trace, c.program);
  const std::vector<TraceRecord> screens = part.screens();
  // At the wrong key, at the leaving key, and just before the chain back.
  ASSERT_EQ(screens.size(), 3u);
  ASSERT_EQ(part.records.back().kind, "chain");
  EXPECT_EQ(part.records.back().argument, "menu1");

  const TraceRecord& prompt = screens[1];
  for (const auto& [row, text] : c.rows) EXPECT_EQ(prompt.rows[row - 1], text) << "row " << row;
  EXPECT_EQ(screens[2].rows[20], "    Loading Menu...");
  EXPECT_EQ(recordsOfKind(part.records, "bell").size(), c.bellOnWrongKey ? 1u : 0u);

  const Snapshot shot(box.path("shots") + "/" + part.snapshotName(1));
  for (const PlacedPicture& placed : c.pictures) {
    SCOPED_TRACE(placed.what);
    const int visibleRows = placed.y_px >= c.blankFrom_px ? 1000 : c.blankFrom_px - placed.y_px;
    const auto corners = pictureCorners(placed.picture, visibleRows);
    ASSERT_GE(corners[0].x, 0) << "the picture has no coloured pixel";
    for (const PicturePixel& corner : corners) {
      EXPECT_EQ(shot.pixel(placed.x_px + corner.x, placed.y_px + corner.y), corner.colour)
          << "picture pixel (" << corner.x << ", " << corner.y << ")";
    }
  }
  // Nothing of the pictures shows below the blanked line.
  if (c.emptyLine_px >= 0) {
    for (int x = 0; x < 320; ++x) EXPECT_EQ(shot.pixel(x, c.emptyLine_px), 0) << "x " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, StartScreens, ::testing::ValuesIn(startScreenCases()),
                         [](const auto& instance) { return instance.param.program; });

}  // namespace
}  // namespace slate::test
