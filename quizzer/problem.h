// SPDX-License-Identifier: GPL-3.0-or-later
// The game's problem: difference and subtrahend drawn from 1 to 9 each, the
// minuend their sum, kept in problemNumbers and problemDigits of the shared
// state block; with the picture and board pattern chosen alongside.
#pragma once

#include <string>

namespace slate {

class Random;
struct SharedState;

struct GameProblem {
  int pictureChoice = 0;  // 1..7
  int patternChoice = 0;  // 1..5, the border of the next board drawn
  int secondTry = 0;      // 1 once option 2's first answer was wrong
};

// Makes the next problem: four draws from the generator, in this order:
// difference, subtrahend, picture, pattern.
void newProblem(Random& random, SharedState& state, GameProblem& problem);
// Stores the given problem as newProblem would, leaving the choices alone.
void setGameProblem(int difference, int subtrahend, SharedState& state);

int minuendOf(const SharedState& state);
int subtrahendOf(const SharedState& state);
int differenceOf(const SharedState& state);
// "15 - 7 = 8": the problem with its answer, as the game prints it.
std::string fullProblemText(const SharedState& state);

}  // namespace slate
