// SPDX-License-Identifier: GPL-3.0-or-later
// One problem on the board, worked column by column from the ones to the
// left as the chosen option prescribes, and its finish: the done picture
// and the praise, or the wrong-answer tune and the correct answer.
#pragma once

#include <string>

#include "borrower/board.h"
#include "borrower/tutor_options.h"

namespace slate {

struct BorrowerValues;
class Drill;
struct ProgramFrame;

class Tutor {
 public:
  // The problems of the drill's option; the drill counts the problems
  // answered wholly right in the scored options and plays the tunes.
  Tutor(Drill& drill, const BorrowerValues& values, int digitCount);

  Board& board() { return board_; }
  bool problemWrong() const { return problemWrong_; }

  // Draws the side picture and the problem in the shared state block, works
  // every column and finishes the problem.
  void workProblem();
  void workColumn(int p);
  void finishProblem();
  void praisePupil();

 private:
  void borrowStep(int p, int columnMessageStart);
  void answerStep(int p);
  void commaStep(int p);
  void drawSidePicture();
  void standardPause();
  void shortPause();

  Drill& drill_;
  ProgramFrame& frame_;
  const BorrowerValues& values_;
  const TutorOption& steps_;
  Board board_;
  bool problemWrong_ = false;
  // The digits the pupil typed, a column each from the left; none where the
  // tutor writes them.
  std::string typed_;
};

}  // namespace slate
