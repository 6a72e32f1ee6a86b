// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzer/problem.h"

#include <cmath>

#include "common/platform/random.h"
#include "common/state/shared_state.h"
#include "quizzer/game_screen.h"

namespace slate {

namespace {

constexpr int kLargestPart = 9;

int drawUpTo(Random& random, int highest) {
  // With next() at 0.5 and highest at 9, 4.5 is floored to 4 and the result is 5.
  return static_cast<int>(std::floor(random.next() * highest)) + 1;
}

void setDigits(SharedState& state) {
  for (int i = 1; i <= 3; ++i) {
    // The cast to int matters: to_string of the float 15 would give "15.000000".
    state.problemDigits[static_cast<std::size_t>(i)] =
        std::to_string(static_cast<int>(state.problemNumbers[static_cast<std::size_t>(i)]));
  }
}

}  // namespace

void newProblem(Random& random, SharedState& state, GameProblem& problem) {
  problem.secondTry = 0;
  // Cleared first because the loop adds both parts to it.
  state.problemNumbers[3] = 0;
  for (std::size_t i = 1; i <= 2; ++i) {
    state.problemNumbers[i] = static_cast<float>(drawUpTo(random, kLargestPart));
    state.problemNumbers[3] += state.problemNumbers[i];
  }
  setDigits(state);
  problem.pictureChoice = drawUpTo(random, kPictureChoiceCount);
  problem.patternChoice = drawUpTo(random, kPatternCount);
}

// secondTry keeps its value here, unlike in newProblem.
void setGameProblem(int difference, int subtrahend, SharedState& state) {
  state.problemNumbers[1] = static_cast<float>(difference);
  state.problemNumbers[2] = static_cast<float>(subtrahend);
  state.problemNumbers[3] = static_cast<float>(difference + subtrahend);
  setDigits(state);
}

int minuendOf(const SharedState& state) {
  return static_cast<int>(state.problemNumbers[3]);
}
int subtrahendOf(const SharedState& state) {
  return static_cast<int>(state.problemNumbers[2]);
}
int differenceOf(const SharedState& state) {
  return static_cast<int>(state.problemNumbers[1]);
}

std::string fullProblemText(const SharedState& state) {
  return state.problemDigits[3] + " - " + state.problemDigits[2] + " = " + state.problemDigits[1];
}

}  // namespace slate
