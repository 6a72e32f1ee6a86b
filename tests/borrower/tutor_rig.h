// SPDX-License-Identifier: GPL-3.0-or-later
// A tutor in a drill on the fake host: the launcher's pictures, the tutor's
// start-up done, and a problem set directly in the shared state block.
#pragma once

#include <string>

#include "borrower/board.h"
#include "borrower/problem.h"
#include "borrower/start_up.h"
#include "borrower/tutor.h"
#include "common/drill/drill.h"
#include "support/fake_host.h"
#include "support/pixel_probe.h"

namespace slate::test {

struct TutorRig : Rig {
  TutorRig(int top, int bottom)
      : Rig(ProgramId::Borrower), digitCount(static_cast<int>(std::to_string(top).size())) {
    fillMenuDefaults(state);
    startBorrower(drill, values);
    frame.layout.blankLine = std::string(36, ' ');
    setProblem(top, bottom, digitCount, state);
  }

  Board board() { return Board(platform.screen, frame.layout, state, digitCount); }
  Tutor tutor(int option) {
    drill.option = option;
    return Tutor(drill, values, digitCount);
  }
  // The SCORE box's number as the pupil sees it: row 4, columns 34 to 37.
  std::string score() const { return platform.screen.textRow(4).substr(33, 4); }

  Drill drill{frame, ScoreFile()};
  BorrowerValues values;
  int digitCount;
};

}  // namespace slate::test
