// SPDX-License-Identifier: GPL-3.0-or-later
#include "borrower/tutor.h"

#include <string>

#include "borrower/problem.h"
#include "borrower/start_up.h"
#include "common/drill/drill.h"
#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

constexpr double kShortPause_s = 0.5;
constexpr int kSideX_px = 210;
constexpr int kSideY_px = 80;
constexpr int kDoneX_px = 10;
constexpr int kDoneY_px = 86;
// Option 4 keeps its few texts left of the board's middle.
constexpr int kBareMessageColumn = 20;
// Everything from the explanation row down goes at the end of a column.
constexpr int kColumnEndClearRow = 22;
// The praise slides until it ends at column 19, one column a step. Each
// step is held for about one display refresh: drawn at once, the whole slide
// would fall between two frames and the pupil would see only its end.
constexpr int kPraiseEnd = 20;
constexpr double kPraiseStep_s = 0.02;

}  // namespace

// The option is looked up once here, so a run with another option needs a new Tutor. board_ is
// built from frame_, so frame_ must be declared before it.
Tutor::Tutor(Drill& drill, const BorrowerValues& values, int digitCount)
    : drill_(drill),
      frame_(drill.frame()),
      values_(values),
      steps_(tutorOption(drill.option)),
      board_(frame_.platform.screen, frame_.layout, frame_.platform.state, digitCount) {}

void Tutor::workProblem() {
  problemWrong_ = false;
  typed_.clear();
  drawSidePicture();
  board_.drawProblem();
  for (int p = board_.digitCount(); p >= 1; --p) workColumn(p);
  if (!typed_.empty()) drill_.noteAnswer(typed_);
  finishProblem();
}

void Tutor::workColumn(int p) {
  const SharedState& state = frame_.platform.state;
  const int digitCount = board_.digitCount();
  int messageStart = 0;
  if (steps_.explainsColumns) {
    // The start column is kept for borrowStep. "Subtract the ones column." has 25 characters and
    // ends at column 36, so it starts at 12.
    messageStart = board_.showMessage(columnMessage(state, values_.columnSuffix, p, digitCount));
  }
  board_.highlightColumn(p);
  // This also covers a column that only lent: in 432 - 178 the hundreds go from 4 to 3 without
  // borrowing.
  const bool crossOut = steps_.explainsColumns && board_.topDigitChanged(p);
  if (crossOut) board_.crossOutTopDigit(p);
  if (steps_.borrow != TutorOption::Borrow::None && board_.borrows(p)) borrowStep(p, messageStart);
  answerStep(p);
  if (commaBefore(p, digitCount)) commaStep(p);
  board_.unhighlightColumn(p);
  // Strokes are drawn again once the digit has its plain colour back.
  if (crossOut) board_.crossOutTopDigit(p);
  if (steps_.pauseAtColumnEnd) standardPause();
  frame_.layout.clearRow = kColumnEndClearRow;
  frame_.layout.clearBelowRow();
}

void Tutor::borrowStep(int p, int columnMessageStart) {
  const std::string text = borrowMessage(frame_.platform.state, p, board_.digitCount());
  switch (steps_.borrow) {
    case TutorOption::Borrow::PausedFromColumnStart:
      standardPause();
      // Starts the text where the column message began, so an option using this case must also
      // explain columns. "Borrow from the tens." then starts at column 12; showMessage would put
      // it at 16.
      board_.blankMessageRow(columnMessageStart);
      frame_.platform.screen.print(text);
      shortPause();
      break;
    case TutorOption::Borrow::Paused:
      standardPause();
      board_.showMessage(text);
      shortPause();
      break;
    case TutorOption::Borrow::Unpaused:
      board_.showMessage(text);
      break;
    case TutorOption::Borrow::None:
      return;
  }
  // The marks come after the message and its pauses, so the pupil reads about the borrowing before
  // seeing it.
  board_.showBorrow(p);
}

void Tutor::answerStep(int p) {
  const int answer = board_.answerDigit(p);
  if (steps_.answer == TutorOption::Answer::Shown) {
    standardPause();
    board_.writeAnswerDigit(p, answer);
    standardPause();
    return;
  }
  board_.drawAnswerCursor(p);
  // Only a digit key is taken; Esc and every other key are dropped.
  frame_.keys.readDigit();
  const int digit = static_cast<int>(frame_.keys.keyValue);
  // The columns are worked from the right.
  if (typed_.empty()) typed_.assign(static_cast<std::size_t>(board_.digitCount()), '0');
  typed_[static_cast<std::size_t>(p - 1)] = static_cast<char>('0' + digit);
  switch (steps_.answer) {
    case TutorOption::Answer::Helped:
      if (digit != answer) {
        board_.showExplanation(p);
        standardPause();
      }
      board_.writeAnswerDigit(p, answer);
      break;
    case TutorOption::Answer::TypedBare:
      board_.blankMessageRow(kBareMessageColumn);
      [[fallthrough]];
    case TutorOption::Answer::Typed:
      board_.writeAnswerDigit(p, digit);
      if (digit != answer) problemWrong_ = true;
      break;
    case TutorOption::Answer::Shown:
      break;
  }
}

void Tutor::commaStep(int p) {
  if (steps_.commaPromptAtTwenty) {
    board_.blankMessageRow(kBareMessageColumn);
    frame_.platform.screen.print(kCommaMessage);
  } else {
    board_.showMessage(kCommaMessage);
    shortPause();
  }
  board_.drawAnswerComma(p);
}

// Only a scored run with a wrong digit gets the correction; an unscored run goes on to the
// finished picture either way.
void Tutor::finishProblem() {
  Platform& platform = frame_.platform;
  if (drill_.scored() && problemWrong_) {
    drill_.playWrongAnswerTune();
    board_.showMessage("The correct answer is " + commaAnswer(platform.state.problemDigits[1]) +
                       ".");
    return;
  }
  drawSidePicture();  // by exclusive-or: it goes
  platform.screen.drawPicture(kDoneX_px, kDoneY_px, platform.state.donePicture, DrawMode::Xor);
  if (drill_.scored()) praisePupil();
}

void Tutor::praisePupil() {
  Platform& platform = frame_.platform;
  drill_.rewardRightAnswer([&](const std::string& praiseWord) {
    const std::string line = praiseWord + ", " + drill_.pupilName + "!";
    const int length = static_cast<int>(line.size());
    // A line of 12 characters moves from column 1 to column 8 and so ends at 8 + 12 - 1 = 19.
    for (int column = 1; column <= kPraiseEnd - length; ++column) {
      frame_.layout.blankTextRow(kMessageRow, column);
      platform.screen.locate(kMessageRow, column);
      platform.screen.print(line);
      platform.clock.sleepFor(kPraiseStep_s);
    }
  });
}

// Exclusive-or makes a second call at the same place erase the first, so workProblem draws the
// picture and finishProblem removes it with the same call.
void Tutor::drawSidePicture() {
  frame_.platform.screen.drawPicture(kSideX_px, kSideY_px, frame_.platform.state.sidePicture,
                                     DrawMode::Xor);
}

void Tutor::standardPause() {
  frame_.layout.pause();
}

void Tutor::shortPause() {
  frame_.layout.pauseFor(kShortPause_s);
}

}  // namespace slate
