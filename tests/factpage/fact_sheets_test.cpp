// SPDX-License-Identifier: GPL-3.0-or-later
// The printed documents, read back from the printer stream over many drawn
// orders: each problem differs, each answer belongs to the problem in its
// place, and the pages have their lengths.
#include "factpage/fact_sheets.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/platform/random.h"
#include "common/state/shared_state.h"
#include "factpage/fact_table.h"
#include "support/printed_pages.h"

namespace slate {
namespace {

using test::CapturedPrinter;
using test::pages;

// The same seeds give the same orders on each run, so a failure can be repeated from the seed
// number in its trace.
constexpr int kSeeds = 200;
// The ninth problem row starts at index 6 + 6 * 8 = 54 and its bars lie at 56, inside the 60
// lines.
constexpr int kWorksheetLines = 60;
// The ninth answer row is at index 5 + 2 * 8 = 21, the last but one of the 23 lines.
constexpr int kAnswerSheetLines = 23;
constexpr int kFirstProblemLine = 6;  // heading, empty, name, three empty
constexpr int kFirstAnswerLine = 5;   // heading, date, three empty

// The number in a two-place field starting at printer column c, or -99 for
// anything that is no number in the "##" picture.
int fieldAt(const std::string& line, int column) {
  const auto at = static_cast<std::size_t>(column - 1);
  // A line that ends before the field gives -99, which no expected answer equals, so missing
  // output fails a check and substr is never asked to start past the end.
  if (line.size() < at + 2) return -99;
  const std::string field = line.substr(at, 2);
  if (field[1] < '0' || field[1] > '9') return -99;
  if (field[0] == ' ') return field[1] - '0';
  if (field[0] == '-') return -(field[1] - '0');
  // A leading zero is refused: " 7" reads as 7, but "07" falls through to -99, because the picture
  // pads with a blank.
  if (field[0] >= '1' && field[0] <= '9') return std::stoi(field);
  return -99;
}

class FactSheetsTest : public ::testing::Test {
 protected:
  // Must stay declared before facts, which is built from *state; members are constructed in this
  // order.
  std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
  FactTable facts{*state};
  Random random;

  void SetUp() override { facts.loadFacts(); }

  // Prints the worksheet first, so page 0 holds the problems and page 1 their answers. Each call
  // captures into a fresh printer, and both pages come from the order state holds at that moment.
  std::vector<std::vector<std::string>> printBoth(bool addition) {
    CapturedPrinter out;
    FactSheets sheets(out.printer, facts, "##", "20 Dec 2026");
    if (addition) {
      sheets.printAdditionWorksheet();
      sheets.printAdditionAnswers();
    } else {
      sheets.printSubtractionWorksheet();
      sheets.printSubtractionAnswers();
    }
    return pages(out.bytes);
  }
};

TEST_F(FactSheetsTest, AdditionAnswersMatchTheProblemsInTheirPlaces) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    random.seed(static_cast<std::uint64_t>(seed));
    facts.drawFactOrder(random);
    const auto doc = printBoth(true);
    // The sizes are asserted before the pages and rows are indexed below.
    ASSERT_EQ(doc.size(), 2u);
    ASSERT_EQ(doc[0].size(), static_cast<std::size_t>(kWorksheetLines));
    ASSERT_EQ(doc[1].size(), static_cast<std::size_t>(kAnswerSheetLines));
    std::set<std::pair<int, int>> seen;
    for (int r = 0; r < 9; ++r) {
      const std::string& tops = doc[0][kFirstProblemLine + 6 * r];
      const std::string& adds = doc[0][kFirstProblemLine + 6 * r + 1];
      const std::string& bars = doc[0][kFirstProblemLine + 6 * r + 2];
      const std::string& answers = doc[1][kFirstAnswerLine + 2 * r];
      ASSERT_EQ(tops.size(), 40u);
      for (int i = 0; i < 8; ++i) {
        // Wide problems are five characters each: " a   ", "+b   ", "--   ".
        const int a = fieldAt(tops, 5 * i + 1);
        ASSERT_EQ(adds.substr(5 * i, 1), "+");
        // A character that is no digit lands outside 0 to 9 and is caught by the range check
        // below.
        const int b = adds[5 * i + 1] - '0';
        ASSERT_EQ(bars.substr(5 * i, 5), "--   ");
        ASSERT_TRUE(a >= 0 && a <= 9 && b >= 0 && b <= 9) << tops << "\n" << adds;
        // The pair is ordered, so 2 + 3 and 3 + 2 count as different problems.
        EXPECT_TRUE(seen.insert({a, b}).second) << "repeated " << a << " + " << b;
        // Answers keep the problems' step of five but start at column 6: the second problem's
        // answer is in columns 11 and 12.
        EXPECT_EQ(fieldAt(answers, 6 + 5 * i), a + b) << answers;
      }
    }
    EXPECT_EQ(seen.size(), 72u);
  }
}

TEST_F(FactSheetsTest, SubtractionAnswersMatchTheProblemsInTheirPlaces) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    random.seed(static_cast<std::uint64_t>(seed));
    facts.drawFactOrder(random);
    const auto doc = printBoth(false);
    ASSERT_EQ(doc.size(), 2u);
    ASSERT_EQ(doc[0].size(), static_cast<std::size_t>(kWorksheetLines));
    ASSERT_EQ(doc[1].size(), static_cast<std::size_t>(kAnswerSheetLines));
    std::set<std::pair<int, int>> seen;
    for (int r = 0; r < 9; ++r) {
      const std::string& tops = doc[0][kFirstProblemLine + 6 * r];
      const std::string& takes = doc[0][kFirstProblemLine + 6 * r + 1];
      const std::string& bars = doc[0][kFirstProblemLine + 6 * r + 2];
      const std::string& answers = doc[1][kFirstAnswerLine + 2 * r];
      for (int i = 0; i < 9; ++i) {
        const int s = fieldAt(tops, 4 + 4 * i);
        // The sign is part of the number, so "-9" gives -9 and is added to the top; a missing sign
        // gives -99, which the range check rejects.
        const int minusB = takes[4 * i + 3] == '-' ? -(takes[4 * i + 4] - '0') : -99;
        ASSERT_EQ(bars.substr(4 * i + 3, 2), "--");
        ASSERT_TRUE(s >= 0 && s <= 18 && minusB <= 0 && minusB >= -9) << tops << "\n" << takes;
        // Answers are six columns apart while problems are four apart, so the third problem, at
        // column 12, has its answer at column 16.
        const int answer = fieldAt(answers, 4 + 6 * i);
        EXPECT_EQ(answer, s + minusB) << answers;
        // Correct arithmetic is not enough: 18 - 0 = 18 would pass the line above, but 18 is no
        // one-digit addend.
        EXPECT_TRUE(answer >= 0 && answer <= 9) << answers;
        // The top and the number taken away fix the fact, so 81 different pairs mean 81 different
        // facts.
        EXPECT_TRUE(seen.insert({s, -minusB}).second) << "repeated " << s << " - " << -minusB;
      }
    }
    EXPECT_EQ(seen.size(), 81u);
  }
}

TEST_F(FactSheetsTest, ZeroTakenAwayAndTwoDigitSumsKeepTheirPlaces) {
  // factOrder 1 = fact 1 (0 + 0), 2 = fact 100 (9 + 9), 3 = fact 51 (5 + 0).
  state->factOrder[1] = 1;
  state->factOrder[2] = 100;
  state->factOrder[3] = 51;
  // The subtraction sheet uses 81 places, so the rest are filled too; repeats do no harm, as only
  // the first three problems are compared.
  for (int k = 4; k <= 81; ++k) state->factOrder[k] = 2;

  const auto add = printBoth(true);
  EXPECT_EQ(add[0][kFirstProblemLine].substr(0, 15), " 0    9    5   ");
  EXPECT_EQ(add[0][kFirstProblemLine + 1].substr(0, 15), "+0   +9   +0   ");
  EXPECT_EQ(add[1][kFirstAnswerLine].substr(0, 17), "      0   18    5");

  const auto sub = printBoth(false);
  // The same three facts turned round, with the sum on top: 0 - 0, 18 - 9 and 5 - 0.
  EXPECT_EQ(sub[0][kFirstProblemLine].substr(0, 13), "    0  18   5");
  EXPECT_EQ(sub[0][kFirstProblemLine + 1].substr(0, 13), "   -0  -9  -0");
  EXPECT_EQ(sub[1][kFirstAnswerLine].substr(0, 17), "    0     9     5");
}

}  // namespace
}  // namespace slate
