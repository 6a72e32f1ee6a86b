// SPDX-License-Identifier: GPL-3.0-or-later
#include "borrower/borrower_drill.h"

#include <cmath>
#include <string>

#include "borrower/problem.h"
#include "borrower/set_up.h"
#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

constexpr int kRunClearRow = 10;
// From here on blankTextRow blanks only as far as the messages reach.
constexpr int kMessageBlankLength = 36;

}  // namespace

void BorrowerDrill::startUp(Drill& drill) {
  startBorrower(drill, values_);
}

void BorrowerDrill::showStartScreen(Drill&) {
  drawSetUpScreen(frame_);
  digitCount_ = askDigitCount(frame_);
}

void BorrowerDrill::prepareDrillScreen(Drill& drill) {
  frame_.layout.clearRow = kRunClearRow;
  frame_.layout.clearBelowRow();
  frame_.layout.blankLine = std::string(kMessageBlankLength, ' ');
  if (drill.scored()) {
    // The score screen: the heading alone beside the SCORE box.
    frame_.screenFrame.newScreen(drill.option);
    drill.drawScoreBox();
  }
  tutor_.reset();  // a new run: the option may differ
}

void BorrowerDrill::runProblem(Drill& drill) {
  if (!tutor_) tutor_.emplace(drill, values_, digitCount_);
  const SharedState& state = frame_.platform.state;
  generateProblem(frame_.platform.random, digitCount_, frame_.platform.state);
  drill.noteProblem(static_cast<int>(std::lround(state.problemNumbers[3])),
                    static_cast<int>(std::lround(state.problemNumbers[2])));
  tutor_->workProblem();
}

}  // namespace slate
