// SPDX-License-Identifier: GPL-3.0-or-later
#include "gridpage/worksheet_pages.h"

#include <cstddef>
#include <utility>

#include "common/platform/number_format.h"
#include "common/platform/printer.h"
#include "common/sheet/sheet_lines.h"
#include "common/state/shared_state.h"
#include "gridpage/worksheet.h"

namespace slate {

namespace {

// The widest field, "#,####", takes 6 places, so columns 11 apart leave 5 blank between problems.
constexpr int kGroupColumns[kProblemsPerGroup] = {3, 14, 25};
constexpr int kSecondAnswerColumn = 18;
constexpr std::string_view kIndexFormat = "##";

}  // namespace

WorksheetPages::WorksheetPages(Printer& printer, const SharedState& state, SheetRequest request,
                               std::string date)
    : printer_(printer),
      state_(state),
      request_(std::move(request)),
      date_(std::move(date)),
      ruleText_(request_.fieldFormat().size(), '-') {}

void WorksheetPages::printWorksheet() {
  // No opening parenthesis: in wide print the 40 characters fill the line.
  printWorksheetHeading(
      printer_, "SUBTRACTION WORKSHEET -" + numberText(request_.sheetDigits()) + " Digit Numbers)",
      date_);
  // With 18 problems p runs 1, 4, ... 16. The count is a multiple of 3, so every group is full; a
  // count of 0 prints no group.
  for (int p = 1; p <= request_.sheetProblems() - 2; p += kProblemsPerGroup) {
    printGroupLine(p, kMinuendRow);
    // The subtrahend is stored negated, so its own minus sign serves as the subtraction sign.
    printGroupLine(p, kSubtrahendRow);
    for (const int column : kGroupColumns) {
      wide(printer_);
      printer_.tab(column);
      printer_.print(ruleText_);
    }
    lineEnds(printer_, 1);
    // The call before ends the rule's line; these four leave room for the pupil's answer.
    lineEnds(printer_, 4);
  }
  endPage(printer_);
}

void WorksheetPages::printAnswerSheet() {
  printer_.printLine("SUBTRACTION WORKSHEET - (" + numberText(request_.sheetDigits()) +
                     " Digit Numbers)");
  printer_.printLine("(" + date_ + ")");
  lineEnds(printer_, 6);
  // With 15 problems the last pass has p = 15 and breaks before p + 1, since place 16 was not
  // drawn for this sheet.
  for (int p = 1; p <= request_.sheetProblems(); p += 2) {
    printAnswer(p);
    // The last of an odd count leaves its line open for the form feed.
    if (p == request_.sheetProblems()) break;
    printer_.tab(kSecondAnswerColumn);
    printAnswer(p + 1);
    lineEnds(printer_, 1);
    lineEnds(printer_, 1);
  }
  endPage(printer_);
}

void WorksheetPages::printGroupLine(int first, std::size_t kind) {
  for (int i = 0; i < kProblemsPerGroup; ++i) {
    wide(printer_);
    printer_.tab(kGroupColumns[i]);
    printer_.printFormatted(request_.fieldFormat(),
                            state_.worksheetNumbers[kind][static_cast<std::size_t>(first + i)]);
  }
  lineEnds(printer_, 1);
}

void WorksheetPages::printAnswer(int p) {
  wide(printer_);
  printer_.printFormatted(kIndexFormat, p);
  printer_.print(" - ");
  wide(printer_);
  printer_.printFormatted(request_.fieldFormat(),
                          state_.worksheetNumbers[kAnswerRow][static_cast<std::size_t>(p)]);
}

}  // namespace slate
