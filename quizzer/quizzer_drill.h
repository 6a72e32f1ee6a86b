// SPDX-License-Identifier: GPL-3.0-or-later
// QUIZZER's part of the drill: its start-up and screens, and each problem
// made, drawn on its board and run by the option's procedure.
#pragma once

#include "common/drill/drill.h"
#include "quizzer/game_screen.h"
#include "quizzer/problem.h"
#include "quizzer/problem_loop.h"
#include "quizzer/start_up.h"

namespace slate {

class QuizzerDrill : public DrillProgram {
 public:
  QuizzerDrill(ProgramFrame& frame, Drill& drill);

  void startUp(Drill& drill) override;
  void showStartScreen(Drill& drill) override;
  void prepareDrillScreen(Drill& drill) override;
  // The first problem is made before its board is drawn, every later one
  // after: so each board after the first shows the pattern chosen with the
  // problem before it.
  void runProblem(Drill& drill) override;

  const GameProblem& problem() const { return problem_; }

 private:
  ProgramFrame& frame_;
  GameScreen screen_;
  GameProblem problem_;
  ProblemLoop problems_;
};

}  // namespace slate
