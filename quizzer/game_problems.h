// The game's four problem procedures and its praise: each option shows the
// problem with objects or in large digits only, takes the pupil's answer,
// judges it and rewards or corrects it.
#pragma once

#include <functional>

#include "quizzer/option_plan.h"

namespace slate {

struct ProgramFrame;
class GameScreen;
struct GameProblem;

// What the problems count in the scored options, and how the score is shown.
struct GameScore {
  int tries = 0;
  int rightCount = 0;
  std::function<void()> showScore;  // shows rightCount in the SCORE box
};

class GameProblems {
 public:
  GameProblems(ProgramFrame& frame, GameScreen& screen, GameProblem& problem, GameScore& score)
      : frame_(frame), screen_(screen), problem_(problem), score_(score) {}

  // Runs the procedure of option (1..4) on the current problem, the
  // problemNumber-th of the drill.
  void run(int option, int problemNumber);

  void demonstrateProblem();               // option 1
  void countBackProblem();                 // option 2
  void pictureProblem(int problemNumber);  // option 3
  void digitsProblem(int problemNumber);   // option 4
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
  void playWrongTune();

  ProgramFrame& frame_;
  GameScreen& screen_;
  GameProblem& problem_;
  GameScore& score_;
  int option_ = 1;
};

}  // namespace slate
