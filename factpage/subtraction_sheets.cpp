// SPDX-License-Identifier: GPL-3.0-or-later
// The subtraction worksheet (81 problems, 9 rows of 9) and its answer sheet.
#include <string>

#include "common/platform/printer.h"
#include "common/sheet/sheet_lines.h"
#include "factpage/fact_sheets.h"
#include "factpage/fact_table.h"

namespace slate {

namespace {
// The grid uses up all 81 drawn problems (9 times 9); a larger one would read past the end of the
// order.
constexpr int kRows = 9;
constexpr int kPerRow = 9;
// Four columns apart: a field of two characters, then two of space.
constexpr int kProblemColumns[kPerRow] = {4, 8, 12, 16, 20, 24, 28, 32, 36};
constexpr int kAnswerColumns[kPerRow] = {4, 10, 16, 22, 28, 34, 40, 46, 52};
}  // namespace

void FactSheets::printSubtractionWorksheet() {
  printWorksheetHeading(printer_, "SUBTRACTION FACTS WORKSHEET", date_);
  for (int r = 0; r < kRows; ++r) {
    const int first = kPerRow * r + 1;
    for (int i = 0; i < kPerRow; ++i) {
      wide(printer_);
      tabTo(kProblemColumns[i]);
      // The sum stands on top because the fact is read backwards: 3 + 7 = 10 prints 10 over -7,
      // and its answer is 3.
      printField(facts_.problem(first + i).sum);
    }
    lineEnds(printer_, 1);
    for (int i = 0; i < kPerRow; ++i) {
      wide(printer_);
      tabTo(kProblemColumns[i]);
      const int b = facts_.problem(first + i).b;
      // The field of -b, except that taking away 0 still shows its minus sign.
      if (b == 0) {
        // An int has no negative zero, so printField(-b) would lose the sign here.
        printer_.print("-0");
      } else {
        printField(-b);
      }
    }
    lineEnds(printer_, 1);
    for (int i = 0; i < kPerRow; ++i) {
      wide(printer_);
      tabTo(kProblemColumns[i]);
      // As wide as the two-character field above it.
      printer_.print("--");
    }
    lineEnds(printer_, 1);
    lineEnds(printer_, 3);
  }
  endPage(printer_);
}

void FactSheets::printSubtractionAnswers() {
  // What is left after taking b from the sum is a.
  printAnswerSheet("SUBTRACTION FACTS ANSWERS", kRows, kAnswerColumns,
                   [](const Fact& fact) { return fact.a; });
}

}  // namespace slate
