// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every drawn column-subtraction problem keeps, checked over many
// seeds, and the regrouping of the worked examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "borrower/problem.h"
#include "common/platform/random.h"
#include "common/state/shared_state.h"

namespace slate {
namespace {

int powerOfTen(int exponent) {
  int value = 1;
  while (exponent-- > 0) value *= 10;
  return value;
}

// Which columns borrow, worked out the long way from the right: a column
// borrows when its top digit, less what it lent to its right, is below its
// bottom digit.
std::vector<bool> borrowsByHand(const std::string& top, const std::string& bottom) {
  std::vector<bool> borrows(top.size(), false);
  bool lent = false;
  for (int i = static_cast<int>(top.size()) - 1; i >= 0; --i) {
    borrows[i] = (top[i] - '0') - (lent ? 1 : 0) < bottom[i] - '0';
    lent = borrows[i];
  }
  return borrows;
}

class GeneratedProblems : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedProblems, KeepEveryRule) {
  const int n = GetParam();
  const int lowest = powerOfTen(n - 1);
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    Random random;
    random.seed(seed);
    SharedState state;
    state.regroupedDigits[0] = 7;  // must survive: the leftmost column never borrows
    state.regroupedTexts[0] = "keep";
    generateProblem(random, n, state);
    SCOPED_TRACE("seed " + std::to_string(seed));

    const int top = static_cast<int>(state.problemNumbers[3]);
    const int bottom = static_cast<int>(state.problemNumbers[2]);
    const int answer = static_cast<int>(state.problemNumbers[1]);
    ASSERT_EQ(answer + bottom, top);
    ASSERT_GE(top, 2 * lowest);
    ASSERT_GE(bottom, lowest);
    ASSERT_LE(bottom, top - lowest);
    ASSERT_GE(answer, lowest);
    ASSERT_LT(top, 10 * lowest);

    ASSERT_EQ(state.problemDigits[3], std::to_string(top));
    ASSERT_EQ(state.problemDigits[2], std::to_string(bottom));
    ASSERT_EQ(state.problemDigits[1], std::to_string(answer));
    for (int term = 1; term <= 3; ++term) ASSERT_EQ(state.problemDigits[term].size(), n);
    ASSERT_EQ(state.problemDigits[3].find('0'), std::string::npos);

    const std::vector<bool> borrows = borrowsByHand(state.problemDigits[3], state.problemDigits[2]);
    ASSERT_FALSE(borrows[0]);
    for (int p = 1; p <= n; ++p) {
      SCOPED_TRACE("position " + std::to_string(p));
      const int value = static_cast<int>(state.regroupedDigits[p]);
      const int topDigit = state.problemDigits[3][p - 1] - '0';
      const int bottomDigit = state.problemDigits[2][p - 1] - '0';
      const int answerDigit = state.problemDigits[1][p - 1] - '0';
      const bool borrows_p = borrows[p - 1];
      const bool lends = p < n && borrows[p];
      ASSERT_EQ(value, topDigit - (lends ? 1 : 0) + (borrows_p ? 10 : 0));
      ASSERT_GE(value, 0);
      ASSERT_LE(value, 19);
      ASSERT_EQ(state.regroupedTexts[p], std::to_string(value));
      // Column by column from the regrouped values gives the answer.
      ASSERT_EQ(value - bottomDigit, answerDigit);
      // What the board relies on: a borrow shows as 10 or more, a change as a
      // value other than the top digit.
      ASSERT_EQ(value >= 10, borrows_p);
      ASSERT_EQ(value != topDigit, borrows_p || lends);
    }
    ASSERT_EQ(state.regroupedDigits[0], 7);
    ASSERT_EQ(state.regroupedTexts[0], "keep");
  }
}

INSTANTIATE_TEST_SUITE_P(DigitCounts, GeneratedProblems, ::testing::Range(2, 6),
                         [](const auto& instance) {
                           return std::to_string(instance.param) + "Digits";
                         });

TEST(GeneratedProblems, TwoDigitProblemsNeverEndTheTopInZero) {
  for (std::uint64_t seed = 1; seed <= 500; ++seed) {
    Random random;
    random.seed(seed);
    SharedState state;
    generateProblem(random, 2, state);
    const int top = static_cast<int>(state.problemNumbers[3]);
    EXPECT_GE(top, 21);
    EXPECT_NE(top % 10, 0);
  }
}

TEST(GeneratedProblems, DifferentSeedsGiveDifferentProblems) {
  SharedState first;
  SharedState second;
  Random a;
  a.seed(1);
  Random b;
  b.seed(2);
  generateProblem(a, 5, first);
  generateProblem(b, 5, second);
  EXPECT_NE(first.problemDigits[3] + first.problemDigits[2],
            second.problemDigits[3] + second.problemDigits[2]);
}

struct WorkedExample {
  int top;
  int bottom;
  int digitCount;
  std::vector<std::string> regroupedTexts;
  std::string answer;
};

class WorkedExamples : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, RegroupAsWrittenByHand) {
  const WorkedExample& example = GetParam();
  SharedState state;
  setProblem(example.top, example.bottom, example.digitCount, state);
  EXPECT_EQ(state.problemDigits[1], example.answer);
  EXPECT_EQ(state.problemNumbers[1], static_cast<float>(std::stoi(example.answer)));
  for (int p = 1; p <= example.digitCount; ++p) {
    EXPECT_EQ(state.regroupedTexts[p], example.regroupedTexts[p - 1]) << "position " << p;
    EXPECT_EQ(state.regroupedDigits[p], std::stof(example.regroupedTexts[p - 1]));
  }
  EXPECT_EQ(state.regroupedDigits[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExamples,
                         ::testing::Values(
                             // Two borrows, each from a column that keeps no borrow of its own.
                             WorkedExample{5342, 2718, 4, {"4", "13", "3", "12"}, "2624"},
                             // The tens column both lends and borrows: its text is two characters.
                             WorkedExample{312, 178, 3, {"2", "10", "12"}, "134"},
                             // No borrowing: every value is its top digit.
                             WorkedExample{987, 123, 3, {"9", "8", "7"}, "864"},
                             // An answer with a zero is a valid problem.
                             WorkedExample{515, 113, 3, {"5", "1", "5"}, "402"},
                             WorkedExample{
                                 91111, 12345, 5, {"8", "10", "10", "10", "11"}, "78766"}),
                         [](const auto& instance) {
                           return std::to_string(instance.param.top) + "Minus" +
                                  std::to_string(instance.param.bottom);
                         });

}  // namespace
}  // namespace slate
