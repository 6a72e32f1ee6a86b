// SPDX-License-Identifier: GPL-3.0-or-later
#include "borrower/problem.h"

#include <cmath>

#include "common/platform/random.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

int powerOfTen(int exponent) {
  int value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

int digitAt(const std::string& text, int p) {
  return text[p - 1] - '0';
}

struct DrawnProblem {
  int top;
  int bottom;
};

// One attempt: steps that draw a top number of digitCount digits and a
// bottom number below it.
DrawnProblem drawNumbers(Random& random, int digitCount) {
  const int limit = powerOfTen(digitCount);
  const int lowest = powerOfTen(digitCount - 1);
  int top = 0;
  do {
    top = static_cast<int>(std::floor(random.next() * limit));
  } while (top < lowest);
  const int bottom = static_cast<int>(std::floor(random.next() * top));
  return {top, bottom};
}

// Bottom and answer add up to top, so holding both to the lowest value gives each exactly
// digitCount digits, as digitAt needs. With three digits, 432 - 390 is rejected because 42 is
// below 100.
bool isAccepted(const DrawnProblem& drawn, int digitCount) {
  const int lowest = powerOfTen(digitCount - 1);
  if (std::to_string(drawn.top).find('0') != std::string::npos) return false;
  return drawn.top - drawn.bottom >= lowest && drawn.bottom >= lowest;
}

}  // namespace

void generateProblem(Random& random, int digitCount, SharedState& state) {
  DrawnProblem drawn{};
  do {
    drawn = drawNumbers(random, digitCount);
  } while (!isAccepted(drawn, digitCount));
  setProblem(drawn.top, drawn.bottom, digitCount, state);
}

void setProblem(int top, int bottom, int digitCount, SharedState& state) {
  const int answer = top - bottom;
  state.problemNumbers[1] = static_cast<float>(answer);
  state.problemNumbers[2] = static_cast<float>(bottom);
  state.problemNumbers[3] = static_cast<float>(top);
  state.problemDigits[1] = std::to_string(answer);
  state.problemDigits[2] = std::to_string(bottom);
  state.problemDigits[3] = std::to_string(top);

  const std::string& topText = state.problemDigits[3];
  const std::string& bottomText = state.problemDigits[2];
  for (int p = 1; p <= digitCount; ++p) {
    state.regroupedDigits[p] = static_cast<float>(digitAt(topText, p));
  }
  // From the ones leftwards; a column tests its value after any lending to
  // the column on its right.
  for (int p = digitCount; p >= 1; --p) {
    // For 432 - 178 the ones become 12 and the tens drop to 2; those become 12 and the hundreds
    // drop to 3. With top above bottom the leftmost column never borrows, so index 0 stays
    // untouched.
    if (state.regroupedDigits[p] - static_cast<float>(digitAt(bottomText, p)) < 0) {
      state.regroupedDigits[p] += 10;
      state.regroupedDigits[p - 1] -= 1;
    }
  }
  for (int p = 1; p <= digitCount; ++p) {
    // Without the cast to int the text would read "12.000000".
    state.regroupedTexts[p] = std::to_string(static_cast<int>(state.regroupedDigits[p]));
  }
}

bool commaBefore(int p, int digitCount) {
  // Five digits give a comma only at p = 3, where 5 - 3 + 1 = 3 digits are left.
  return digitCount > 3 && p < digitCount && (digitCount - p + 1) % 3 == 0;
}

std::string commaAnswer(std::string_view answer) {
  if (answer.size() < 4) return std::string(answer);
  const std::size_t head = answer.size() - 3;
  return std::string(answer.substr(0, head)) + "," + std::string(answer.substr(head));
}

int columnNameIndex(int p, int digitCount) {
  return digitCount - p + 1;
}
// One name further left than the column itself: the ones (1) borrow from the tens (2).
int lendingColumnNameIndex(int p, int digitCount) {
  return digitCount - p + 2;
}

const std::string& columnName(const SharedState& state, int p, int digitCount) {
  return state.columnNames[columnNameIndex(p, digitCount)];
}

const std::string& lendingColumnName(const SharedState& state, int p, int digitCount) {
  return state.columnNames[lendingColumnNameIndex(p, digitCount)];
}

}  // namespace slate
