// SPDX-License-Identifier: GPL-3.0-or-later
// The two printed pages of a subtraction worksheet: the problems in rows of
// three for the pupil, and the numbered answers two to a line.
#pragma once

#include <string>
#include <string_view>

#include "gridpage/sheet_request.h"

namespace slate {

class Printer;
struct SharedState;

class WorksheetPages {
 public:
  // The problems are read from worksheetNumbers; date heads both pages.
  WorksheetPages(Printer& printer, const SharedState& state, SheetRequest request,
                 std::string date);

  void printWorksheet();
  void printAnswerSheet();

 private:
  // One line of the worksheet: for each problem of the group, wide print,
  // a tab to its column and the field of the given kind of number.
  void printGroupLine(int first, std::size_t kind);
  void printAnswer(int p);

  Printer& printer_;
  const SharedState& state_;
  SheetRequest request_;
  std::string date_;
  std::string ruleText_;  // as many hyphens as the field has places
};

}  // namespace slate
