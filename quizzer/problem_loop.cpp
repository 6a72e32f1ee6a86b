// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzer/problem_loop.h"

#include <string>

#include "common/drill/drill.h"
#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "quizzer/game_screen.h"
#include "quizzer/option_plan.h"
#include "quizzer/problem.h"

namespace slate {

namespace {

constexpr std::string_view kSubtractText = "Subtract!";
constexpr std::string_view kTryAgainText = "Try again!";
constexpr int kSidePictureX = 230;
// Where option 2's counting digit stands in an empty frame.
constexpr int kFrameDigitDx = 8;
constexpr int kFrameDigitDy = 5;

}  // namespace

ProblemLoop::ProblemLoop(Drill& drill, GameScreen& screen, GameProblem& problem)
    : drill_(drill), frame_(drill.frame()), screen_(screen), problem_(problem) {}

void ProblemLoop::run() {
  switch (drill_.option) {
    case 1:
      demonstrateProblem();
      break;
    case 2:
      countBackProblem();
      break;
    case 3:
      pictureProblem();
      break;
    default:
      // Option 4 comes here, and so does a value outside 1 to 4.
      digitsProblem();
      break;
  }
}

ProblemPlaces ProblemLoop::places() const {
  // The places depend on how many digits the minuend has, so they are worked out afresh from the
  // shared state at each call.
  return problemPlaces(option_, static_cast<int>(frame_.platform.state.problemDigits[3].size()));
}

void ProblemLoop::drawSidePicture() {
  frame_.platform.screen.drawPicture(kSidePictureX, optionPlan(option_).sidePictureY,
                                     frame_.platform.state.sidePicture, DrawMode::Copy);
}

void ProblemLoop::drawMinuend() {
  const ProblemPlaces at = places();
  screen_.drawNumber(frame_.platform.state.problemDigits[3], at.minuendX, at.rowY,
                     at.shiftLeadingOne);
}

void ProblemLoop::showObjects() {
  const OptionPlan& plan = optionPlan(option_);
  const int minuend = minuendOf(frame_.platform.state);
  for (int n = 1; n <= minuend; ++n) {
    const Point cell = objectCell(n, minuend, plan.centredGrid);
    screen_.showObject(problem_.pictureChoice, cell.x, cell.y, plan.objectPause_s);
  }
}

void ProblemLoop::drawMinusAndSubtrahend() {
  const ProblemPlaces at = places();
  screen_.drawMinus(at.minus.x, at.minus.y);
  screen_.drawNumber(frame_.platform.state.problemDigits[2], at.subtrahendX, at.rowY, false);
}

// The first objects of the group go, in the same cells.
void ProblemLoop::takeObjects() {
  const OptionPlan& plan = optionPlan(option_);
  const SharedState& state = frame_.platform.state;
  const int minuend = minuendOf(state);
  const int subtrahend = subtrahendOf(state);
  for (int n = 1; n <= subtrahend; ++n) {
    // The cell is asked for with the minuend, not the subtrahend, so that it matches
    // showObjects(). For 9 - 4, objects 1 to 9 were shown and 1 to 4 are taken, which leaves 5.
    const Point cell = objectCell(n, minuend, plan.centredGrid);
    screen_.takeObject(problem_.pictureChoice, cell.x, cell.y, plan.objectPause_s);
    if (plan.numbersFrames) {
      screen_.drawFrameNumber(n, cell.x + kFrameDigitDx, cell.y + kFrameDigitDy);
    }
  }
}

// Shows the cursor at the answer place, takes a digit key and writes it there.
bool ProblemLoop::answerIsRight() {
  const Point answer = places().answer();
  screen_.drawCursor(answer.x, answer.y);
  frame_.keys.readDigit();
  const int digit = static_cast<int>(frame_.keys.keyValue);
  drill_.noteAnswer(std::to_string(digit));
  screen_.drawDigit(digit, answer.x, answer.y);
  return digit == differenceOf(frame_.platform.state);
}

// Options 1 to 3: the minuend with its objects, then the subtrahend's worth
// taken away, up to the equals sign.
void ProblemLoop::showAndTakeAway() {
  const OptionPlan& plan = optionPlan(option_);
  drawSidePicture();
  drawMinuend();
  showObjects();
  frame_.layout.pauseFor(plan.pauseAfterObjects_s);
  drawMinusAndSubtrahend();
  frame_.layout.pauseFor(0.5);
  if (plan.asksToSubtract) screen_.showText(kSubtractText);
  takeObjects();
  const ProblemPlaces at = places();
  screen_.drawEquals(at.equalsX, at.rowY);
}

void ProblemLoop::demonstrateProblem() {
  option_ = 1;
  showAndTakeAway();
  const ProblemPlaces at = places();
  screen_.drawNumber(frame_.platform.state.problemDigits[1], at.answerX, at.rowY, false);
}

void ProblemLoop::countBackProblem() {
  option_ = 2;
  // The mark is kept in the GameProblem, which outlasts this call, so one left by an earlier
  // problem has to be cleared.
  problem_.secondTry = 0;
  showAndTakeAway();
  const ProblemPlaces at = places();
  for (;;) {
    if (answerIsRight()) {
      praise();
      return;
    }
    drill_.playWrongAnswerTune();
    frame_.layout.pauseFor(0.5);
    // At most two answers are taken. After the second wrong one the pauses add up to 0.5 + 1.5 = 2
    // before the full problem is shown.
    if (problem_.secondTry == 1) {
      frame_.layout.pauseFor(1.5);
      screen_.showText(fullProblemText(frame_.platform.state));
      return;
    }
    screen_.eraseAnswer(at.answerX, at.rowY);
    problem_.secondTry = 1;
    screen_.showText(kTryAgainText);
  }
}

void ProblemLoop::pictureProblem() {
  option_ = 3;
  showAndTakeAway();
  if (answerIsRight()) {
    praise();
    return;
  }
  drill_.playWrongAnswerTune();
  screen_.showText(fullProblemText(frame_.platform.state));
  frame_.layout.pauseFor(2);
}

void ProblemLoop::digitsProblem() {
  option_ = 4;
  drawSidePicture();
  drawMinuend();
  drawMinusAndSubtrahend();
  const ProblemPlaces at = places();
  screen_.drawEquals(at.equalsX, at.rowY);
  screen_.showText(kSubtractText);
  if (answerIsRight()) {
    praise();
  } else {
    drill_.playWrongAnswerTune();
    screen_.showText(fullProblemText(frame_.platform.state));
    frame_.layout.pauseFor(0.9);
  }
  // Right and wrong answers both come here, so a wrong one pauses for 0.9 + 0.5 = 1.4 in all.
  frame_.layout.pauseFor(0.5);
}

void ProblemLoop::praise() {
  // This is a divisor below, so the plan's value must not be 0. With 3, the word would show at
  // counts of 3, 6 and 9.
  const int every = optionPlan(option_).praiseTextEvery;
  // The callback refers to a local of this method, so it must have run before rewardRightAnswer()
  // returns.
  drill_.rewardRightAnswer([&](const std::string& praiseWord) {
    if (drill_.rightCount % every == 0) screen_.showText(praiseWord + "!");
  });
}

}  // namespace slate
