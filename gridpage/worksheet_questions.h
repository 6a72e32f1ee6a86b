// SPDX-License-Identifier: GPL-3.0-or-later
// The questions before a worksheet: how many digits, how many problems
// (rounded up to a multiple of 3), and whether that is correct.
#pragma once

#include <string>

#include "gridpage/sheet_request.h"

namespace slate {

struct ProgramFrame;
class Screen;

// A magenta bar two pixel rows high just under text row r, columns 33..36:
// where the answer to that row's question is typed.
void drawAnswerBar(Screen& screen, int row);

class WorksheetQuestions {
 public:
  explicit WorksheetQuestions(ProgramFrame& frame) : frame_(frame) {}

  // Asks until the answers are confirmed, then says that the worksheet is
  // being made.
  SheetRequest ask();

 private:
  void showQuestions();
  void askDigits();
  void askCount();
  bool confirmed();

  ProgramFrame& frame_;
  int sheetDigits_ = 0;
  int typedCount_ = 0;
  std::string countText_;  // the count's digits typed so far
};

}  // namespace slate
