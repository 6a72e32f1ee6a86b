// SPDX-License-Identifier: GPL-3.0-or-later
// The addition worksheet (72 problems, 9 rows of 8) and its answer sheet.
#include <string>

#include "common/platform/printer.h"
#include "common/sheet/sheet_lines.h"
#include "factpage/fact_sheets.h"
#include "factpage/fact_table.h"

namespace slate {

namespace {
constexpr int kRows = 9;
constexpr int kPerRow = 8;
constexpr int kAnswerColumns[kPerRow] = {6, 11, 16, 21, 26, 31, 36, 41};
}  // namespace

void FactSheets::printAdditionWorksheet() {
  printWorksheetHeading(printer_, "ADDITION FACTS WORKSHEET", date_);
  const auto printWideCell = [this](const std::string& text) {
    wide(printer_);
    printer_.print(text);
  };
  for (int r = 0; r < kRows; ++r) {
    const int first = kPerRow * r + 1;
    // Each problem is five wide characters: the digits in the second place,
    // the bar under the first two.
    for (int k = first; k < first + kPerRow; ++k) {
      printWideCell(" " + std::to_string(facts_.problem(k).a) + "   ");
    }
    lineEnds(printer_, 1);
    for (int k = first; k < first + kPerRow; ++k) {
      printWideCell("+" + std::to_string(facts_.problem(k).b) + "   ");
    }
    lineEnds(printer_, 1);
    for (int k = first; k < first + kPerRow; ++k) printWideCell("--   ");
    lineEnds(printer_, 1);
    lineEnds(printer_, 3);
  }
  endPage(printer_);
}

void FactSheets::printAdditionAnswers() {
  printAnswerSheet("ADDITION FACTS ANSWERS", kRows, kAnswerColumns,
                   [](const Fact& fact) { return fact.sum; });
}

}  // namespace slate
