// SPDX-License-Identifier: GPL-3.0-or-later
#include "factpage/fact_sheets.h"

#include <utility>

#include "common/platform/printer.h"
#include "common/sheet/sheet_lines.h"
#include "factpage/fact_table.h"

namespace slate {

FactSheets::FactSheets(Printer& printer, const FactTable& facts, std::string answerFormat,
                       std::string date)
    : printer_(printer),
      facts_(facts),
      answerFormat_(std::move(answerFormat)),
      date_(std::move(date)) {}

void FactSheets::printDateLine() {
  printer_.printLine(date_);
}

void FactSheets::tabTo(int printColumn) {
  printer_.tab(printColumn);
}

void FactSheets::printField(int value) {
  printer_.printFormatted(answerFormat_, value);
}

void FactSheets::printAnswerSheet(std::string_view heading, int rows, std::span<const int> columns,
                                  int (*answer)(const Fact&)) {
  printWideLine(printer_, heading);
  printDateLine();
  lineEnds(printer_, 3);
  const int perRow = static_cast<int>(columns.size());
  for (int r = 0; r < rows; ++r) {
    // Problems count from 1: with 8 to a row, r = 2 starts at 17.
    const int first = perRow * r + 1;
    for (int i = 0; i < perRow; ++i) {
      tabTo(columns[i]);
      printField(answer(facts_.problem(first + i)));
    }
    lineEnds(printer_, 2);
  }
  endPage(printer_);
}

}  // namespace slate
