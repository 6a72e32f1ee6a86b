// SPDX-License-Identifier: GPL-3.0-or-later
// The game's four problem procedures and its praise: each option shows the
// problem with objects or in large digits only, takes the pupil's answer,
// judges it and rewards or corrects it.
#pragma once

#include "quizzer/option_plan.h"

namespace slate {

class Drill;
struct ProgramFrame;
class GameScreen;
struct GameProblem;

// The drill supplies the option, the problem number, the count of right
// answers with its SCORE box, the praise word and the tunes.
class ProblemLoop {
 public:
  ProblemLoop(Drill& drill, GameScreen& screen, GameProblem& problem);

  // Runs the procedure of the drill's option on the current problem.
  void run();

  void demonstrateProblem();  // option 1
  void countBackProblem();    // option 2
  void pictureProblem();      // option 3
  void digitsProblem();       // option 4
  void praise();

 private:
  ProblemPlaces places() const;
  void drawSidePicture();
  void drawMinuend();
  void showObjects();
  void drawMinusAndSubtrahend();
  void takeObjects();
  void showAndTakeAway();
  bool answerIsRight();

  Drill& drill_;
  ProgramFrame& frame_;
  GameScreen& screen_;
  GameProblem& problem_;
  int option_ = 1;
};

}  // namespace slate
