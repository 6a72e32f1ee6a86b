// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzer/quizzer_drill.h"

#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"

namespace slate {

namespace {

constexpr int kScoredBannerX = 10;
constexpr int kScoredBannerY = 20;
constexpr int kDrillClearRow = 10;

}  // namespace

QuizzerDrill::QuizzerDrill(ProgramFrame& frame, Drill& drill)
    : frame_(frame), screen_(frame.platform, frame.layout), problems_(drill, screen_, problem_) {}

void QuizzerDrill::startUp(Drill& drill) {
  startQuizzer(drill);
}

void QuizzerDrill::showStartScreen(Drill& drill) {
  showQuizzerStartScreen(frame_, drill.restartFlag);
}

void QuizzerDrill::prepareDrillScreen(Drill& drill) {
  Screen& screen = frame_.platform.screen;
  // The scored options give the top of the screen to the banner and the SCORE box.
  if (drill.scored()) {
    // The banner is drawn with XOR, so it needs a cleared screen under it.
    screen.clear();
    screen.drawPicture(kScoredBannerX, kScoredBannerY, frame_.platform.state.bannerPicture,
                       DrawMode::Xor);
    drill.drawScoreBox();
  }
  frame_.layout.clearRow = kDrillClearRow;
  frame_.layout.clearBelowRow();
}

void QuizzerDrill::runProblem(Drill& drill) {
  Platform& platform = frame_.platform;
  if (drill.problemNumber <= 1) {
    newProblem(platform.random, platform.state, problem_);
    screen_.drawBoard(problem_.patternChoice);
  } else {
    screen_.drawBoard(problem_.patternChoice);
    newProblem(platform.random, platform.state, problem_);
  }
  drill.noteProblem(minuendOf(platform.state), subtrahendOf(platform.state));
  problems_.run();
}

}  // namespace slate
