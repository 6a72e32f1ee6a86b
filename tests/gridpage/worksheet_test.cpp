// SPDX-License-Identifier: GPL-3.0-or-later
// The subtraction worksheet read back from the printer stream: over many
// drawn sheets each printed problem is the stored one, each answer belongs
// to its problem, every number has its length and fits its field.
#include "gridpage/worksheet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/random.h"
#include "common/state/shared_state.h"
#include "gridpage/sheet_request.h"
#include "gridpage/worksheet_pages.h"
#include "support/printed_pages.h"

namespace slate {
namespace {

using test::CapturedPrinter;
using test::plainLines;

constexpr int kSeeds = 400;
constexpr int kGroupColumns[3] = {3, 14, 25};
constexpr int kFirstGroupLine = 6;   // title, empty, name, three empty
constexpr int kFirstAnswerLine = 8;  // title, date, six empty

int powerOfTen(int exponent) {
  int value = 1;
  while (exponent-- > 0) value *= 10;
  return value;
}

int digitCount(int value) {
  return static_cast<int>(std::to_string(value < 0 ? -value : value).size());
}

// The number in a field: blanks, an optional "-", then digits with a comma
// before the last three exactly when there are four or more. Anything else
// (too wide, a misplaced comma, a blank after the number) is no number.
std::optional<int> fieldValue(const std::string& field) {
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  const bool negative = field[i] == '-';
  if (negative) ++i;
  const std::string body = field.substr(i);
  std::string digits;
  for (const char c : body) {
    if (c != ',') digits += c;
  }
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::string expected = digits.size() >= 4 ? digits.substr(0, digits.size() - 3) + "," +
                                                        digits.substr(digits.size() - 3)
                                                  : digits;
  if (body != expected) return std::nullopt;
  const int value = std::stoi(digits);
  return negative ? -value : value;
}

std::string fieldAt(const std::string& line, int column, int width) {
  const auto at = static_cast<std::size_t>(column - 1);
  if (line.size() < at + static_cast<std::size_t>(width)) return std::string();
  return line.substr(at, static_cast<std::size_t>(width));
}

struct PrintedSheets {
  std::vector<std::string> worksheet;  // the lines before the first form feed
  std::vector<std::string> answers;    // the lines after it, up to the second
  int formFeeds = 0;
};

class WorksheetTest : public ::testing::Test {
 protected:
  std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
  Random random;

  PrintedSheets print(int sheetDigits, int sheetProblems) {
    CapturedPrinter out;
    WorksheetPages pages(out.printer, *state, SheetRequest(sheetDigits, sheetProblems),
                         "20 Dec 2026");
    pages.printWorksheet();
    pages.printAnswerSheet();
    PrintedSheets sheets;
    const std::string& bytes = out.bytes;
    const std::size_t first = bytes.find('\f');
    const std::size_t second = bytes.find('\f', first + 1);
    for (const char c : bytes) sheets.formFeeds += c == '\f';
    if (second == std::string::npos) return sheets;
    // Every form feed ends its page's printing with a line end.
    EXPECT_EQ(bytes.substr(first, 3), "\f\r\n");
    EXPECT_EQ(bytes.substr(second), "\f\r\n");
    // An odd last answer leaves its line open: the form feed follows it.
    EXPECT_EQ(bytes[second - 1] != '\n', sheetProblems % 2 == 1);
    sheets.worksheet = plainLines(bytes.substr(0, first));
    sheets.answers = plainLines(bytes.substr(first + 3, second - first - 3));
    return sheets;
  }

  void setProblem(int p, int answer, int subtrahend) {
    const auto at = static_cast<std::size_t>(p);
    state->worksheetNumbers[kAnswerRow][at] = static_cast<float>(answer);
    state->worksheetNumbers[kSubtrahendRow][at] = static_cast<float>(-subtrahend);
    state->worksheetNumbers[kMinuendRow][at] = static_cast<float>(answer + subtrahend);
  }
};

TEST(SheetRequest, TheCountIsRaisedToAMultipleOfThreeAndNeverPastEighteen) {
  struct CountCase {
    int typed;
    int problems;
  };
  // 19 is the most the question lets through; 21 and 40 stand for any
  // count that reaches a request some other way.
  const CountCase cases[] = {{0, 0},   {1, 3},   {2, 3},   {3, 3},   {4, 6},   {7, 9},   {10, 12},
                             {14, 15}, {15, 15}, {16, 18}, {18, 18}, {19, 18}, {21, 18}, {40, 18}};
  for (const CountCase& c : cases) {
    EXPECT_EQ(SheetRequest(3, c.typed).sheetProblems(), c.problems) << "typed " << c.typed;
  }
}

TEST_F(WorksheetTest, DrawTermGivesEveryNumberOfItsLengthAndNoOther) {
  random.seed(3);
  for (int digits = 2; digits <= 5; ++digits) {
    SCOPED_TRACE("sheetDigits " + std::to_string(digits));
    const int smallest = powerOfTen(digits - 2);
    const int largest = powerOfTen(digits - 1) - 1;
    std::vector<int> seen(static_cast<std::size_t>(largest + 1), 0);
    for (int draw = 0; draw < 200000; ++draw) {
      const int n = drawTerm(random, digits);
      ASSERT_TRUE(n >= smallest && n <= largest) << n;
      ++seen[static_cast<std::size_t>(n)];
    }
    // Up to 4 digits every value turns up; with 5 (9000 values) the ends do.
    if (digits <= 4) {
      for (int n = smallest; n <= largest; ++n)
        EXPECT_GT(seen[static_cast<std::size_t>(n)], 0) << n;
    }
    EXPECT_GT(seen[static_cast<std::size_t>(smallest)], 0);
    EXPECT_GT(seen[static_cast<std::size_t>(largest)], 0);
  }
}

TEST_F(WorksheetTest, PrintedProblemsAndAnswersAreTheStoredOnesAndFitTheirFields) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const int digits = 2 + seed % 4;
    const int problems = 3 * (seed % 7);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(digits) + " digits, " +
                 std::to_string(problems) + " problems");
    random.seed(static_cast<std::uint64_t>(seed));
    generateWorksheet(*state, random, SheetRequest(digits, problems));
    const PrintedSheets sheets = print(digits, problems);
    ASSERT_EQ(sheets.formFeeds, 2);
    const int groups = problems / 3;
    ASSERT_EQ(sheets.worksheet.size(), static_cast<std::size_t>(kFirstGroupLine + 7 * groups));
    // Answer lines of two with an empty line after each; an odd last answer
    // stands alone on its line, which the form feed closes.
    const int answerLines = problems / 2 * 2 + problems % 2;
    ASSERT_EQ(sheets.answers.size(), static_cast<std::size_t>(kFirstAnswerLine + answerLines));

    const int width = digits + 1;
    const std::string rule(static_cast<std::size_t>(width), '-');
    for (int p = 1; p <= problems; ++p) {
      const auto at = static_cast<std::size_t>(p);
      const int group = (p - 1) / 3;
      const int column = kGroupColumns[(p - 1) % 3];
      const auto& lines = sheets.worksheet;
      const auto line = static_cast<std::size_t>(kFirstGroupLine + 7 * group);
      const std::optional<int> minuend = fieldValue(fieldAt(lines[line], column, width));
      const std::optional<int> subtrahend = fieldValue(fieldAt(lines[line + 1], column, width));
      ASSERT_TRUE(minuend && subtrahend) << lines[line] << "\n" << lines[line + 1];
      EXPECT_EQ(fieldAt(lines[line + 2], column, width), rule);

      const std::string& answerLine =
          sheets.answers[static_cast<std::size_t>(kFirstAnswerLine + (p - 1) / 2 * 2)];
      const int answerColumn = p % 2 == 1 ? 1 : 18;
      EXPECT_EQ(std::stoi(fieldAt(answerLine, answerColumn, 2)), p) << answerLine;
      EXPECT_EQ(fieldAt(answerLine, answerColumn + 2, 3), " - ") << answerLine;
      const std::optional<int> answer = fieldValue(fieldAt(answerLine, answerColumn + 5, width));
      ASSERT_TRUE(answer) << answerLine;

      EXPECT_EQ(*answer, *minuend + *subtrahend) << "problem " << p;
      EXPECT_EQ(digitCount(*answer), digits - 1) << *answer;
      EXPECT_EQ(digitCount(*subtrahend), digits - 1) << *subtrahend;
      EXPECT_LT(*subtrahend, 0);
      EXPECT_TRUE(digitCount(*minuend) == digits - 1 || digitCount(*minuend) == digits) << *minuend;
      EXPECT_EQ(state->worksheetNumbers[kMinuendRow][at], static_cast<float>(*minuend));
      EXPECT_EQ(state->worksheetNumbers[kAnswerRow][at], static_cast<float>(*answer));

      // The same problem as text, as the platform writes numbers.
      const std::string a = std::to_string(*answer);
      EXPECT_EQ(state->worksheetTexts[kAnswerRow][at], " " + a);
      EXPECT_EQ(state->worksheetTexts[kSubtrahendRow][at], "- " + std::to_string(-*subtrahend));
      EXPECT_EQ(state->worksheetTexts[kMinuendRow][at], std::to_string(*minuend));
    }
  }
}

struct WidestCase {
  int digits;
  const char* minuend;  // largest: twice the largest term
  const char* subtrahend;
  const char* answer;
  const char* smallestMinuend;  // twice the smallest term
};

TEST_F(WorksheetTest, TheWidestNumbersFillTheFieldAndTheSmallestStandRight) {
  const WidestCase cases[] = {
      {2, " 18", " -9", "  9", "  2"},
      {3, " 198", " -99", "  99", "  20"},
      {4, "1,998", " -999", "  999", "  200"},
      {5, "19,998", "-9,999", " 9,999", " 2,000"},
  };
  for (const WidestCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.digits) + " digits");
    const int largest = powerOfTen(c.digits - 1) - 1;
    const int smallest = powerOfTen(c.digits - 2);
    setProblem(1, largest, largest);
    setProblem(2, smallest, smallest);
    setProblem(3, smallest, largest);
    const PrintedSheets sheets = print(c.digits, 3);
    const int width = c.digits + 1;
    ASSERT_EQ(sheets.worksheet.size(), 13u);
    EXPECT_EQ(fieldAt(sheets.worksheet[kFirstGroupLine], 3, width), c.minuend);
    EXPECT_EQ(fieldAt(sheets.worksheet[kFirstGroupLine + 1], 3, width), c.subtrahend);
    EXPECT_EQ(fieldAt(sheets.worksheet[kFirstGroupLine], 14, width), c.smallestMinuend);
    EXPECT_EQ(fieldAt(sheets.answers[kFirstAnswerLine], 6, width), c.answer);
  }
}

TEST_F(WorksheetTest, ASmallerSheetLeavesTheLaterPlacesAsTheyWere) {
  random.seed(11);
  generateWorksheet(*state, random, SheetRequest(5, 18));
  const auto before = state->worksheetNumbers;
  const auto textsBefore = state->worksheetTexts;
  generateWorksheet(*state, random, SheetRequest(2, 3));
  for (std::size_t kind = 1; kind <= 3; ++kind) {
    for (std::size_t p = 4; p <= 20; ++p) {
      EXPECT_EQ(state->worksheetNumbers[kind][p], before[kind][p]);
      EXPECT_EQ(state->worksheetTexts[kind][p], textsBefore[kind][p]);
    }
    EXPECT_NE(state->worksheetNumbers[kind][1], before[kind][1]);
  }
}

}  // namespace
}  // namespace slate
