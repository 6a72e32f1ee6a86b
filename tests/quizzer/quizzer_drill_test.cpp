// SPDX-License-Identifier: GPL-3.0-or-later
// QUIZZER's hooks into the drill: the drill screen of each option and the
// order in which each problem is made and its board drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_rig.h"
#include "quizzer/quizzer_drill.h"
#include "quizzer/start_up.h"

namespace slate::test {
namespace {

TEST(DrillScreen, KeepsTheStartScreenTopOrShowsTheBannerForTheScore) {
  for (int option = 1; option <= 4; ++option) {
    SCOPED_TRACE("option " + std::to_string(option));
    GameRig g(option);
    QuizzerDrill program(g.rig.frame, g.drill);
    buildQuizzerBanner(g.rig.platform);
    g.screen().fillBox(0, 0, 319, 199, 3);
    program.prepareDrillScreen(g.drill);
    const Screen& s = g.screen();
    EXPECT_EQ(boxMismatch(s, 0, 72, 319, 199, 0), "") << "cleared from pixel row 72";
    if (option <= 2) {
      EXPECT_EQ(boxMismatch(s, 0, 0, 319, 71, 3), "") << "the start screen's top stays";
    } else {
      EXPECT_EQ(pictureMismatch(s, g.rig.state.bannerPicture, 10, 20), "") << "banner";
      EXPECT_EQ(boxMismatch(s, 0, 0, 250, 19, 0), "") << "the rest of the top cleared";
    }
  }
}

// Each problem's answer is keyed wrong; option 4 has no objects to wait for.
TEST(DrillLoop, DrawsEachBoardAfterTheFirstWithThePreviousProblemsPattern) {
  GameRig g(4);
  g.rig.platform.random.seed(5);
  QuizzerDrill program(g.rig.frame, g.drill);
  std::vector<int> chosen, shown;
  for (int n = 1; n <= 8; ++n) {
    g.drill.problemNumber = n;
    g.rig.host.addKey("0");
    program.runProblem(g.drill);
    chosen.push_back(program.problem().patternChoice);
    shown.push_back(bandPattern(g.screen()));
    g.rig.frame.layout.clearRow = 9;
    g.rig.frame.layout.clearBelowRow();
  }
  std::vector<int> expected = {chosen[0]};
  expected.insert(expected.end(), chosen.begin(), chosen.end() - 1);
  EXPECT_EQ(shown, expected);
  EXPECT_NE(chosen[0], chosen[1]) << "choose a seed whose first patterns differ";

  // A new drill starts again with a problem made before its board.
  g.drill.problemNumber = 1;
  g.rig.host.addKey("0");
  program.runProblem(g.drill);
  EXPECT_EQ(bandPattern(g.screen()), program.problem().patternChoice);
}

}  // namespace
}  // namespace slate::test
