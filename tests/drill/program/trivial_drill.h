// SPDX-License-Identifier: GPL-3.0-or-later
// A drill of the tests' own: the whole frame around a trivial problem, so the
// frame is tried without either program's problems. It starts up by the
// profile's steps. Problem n is n + 1 - n, shown as "Problem n" on row 10;
// in options 2 to 4 the key "1" is a right answer, praised on row 11, and
// any other digit a wrong one.
#pragma once

#include <string>

#include "common/drill/drill.h"
#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"

namespace slate::test {

class TrivialDrill : public DrillProgram {
 public:
  int starts = 0;
  int restarts = 0;
  int problemsRun = 0;

  void startUp(Drill& drill) override {
    ++starts;
    if (drill.restartFlag == StartKind::Restart) ++restarts;
    drill.startUp();
  }
  void showStartScreen(Drill& drill) override { drill.frame().screenFrame.newScreen(); }
  void prepareDrillScreen(Drill& drill) override {
    ProgramFrame& frame = drill.frame();
    if (drill.scored()) {
      frame.platform.screen.clear();
      drill.drawScoreBox();
    }
    frame.layout.clearRow = 10;
    frame.layout.clearBelowRow();
  }
  void runProblem(Drill& drill) override {
    ++problemsRun;
    ProgramFrame& frame = drill.frame();
    frame.platform.screen.locate(10, 1);
    frame.platform.screen.print("Problem " + std::to_string(drill.problemNumber));
    drill.noteProblem(drill.problemNumber + 1, drill.problemNumber);
    if (drill.option == 1) return;
    frame.keys.readDigit();
    drill.noteAnswer(frame.keys.lastKey);
    if (frame.keys.lastKey != "1") {
      drill.playWrongAnswerTune();
      return;
    }
    drill.rewardRightAnswer([&frame](const std::string& praiseWord) {
      frame.platform.screen.locate(11, 1);
      frame.platform.screen.print(praiseWord + "!");
    });
  }
};

}  // namespace slate::test
