// SPDX-License-Identifier: GPL-3.0-or-later
// factpage's dialogue: the introduction, the choice menu and the notice
// before each pair of printed documents. Loops until the user leaves.
#pragma once

#include <string>
#include <string_view>

namespace slate {

struct ProgramFrame;
class FactTable;
class FactSheets;

class FactpageDialogue {
 public:
  FactpageDialogue(ProgramFrame& frame, const FactTable& facts) : frame_(frame), facts_(facts) {}

  [[noreturn]] void run();

  void printAdditionSheets();
  void printSubtractionSheets();

 private:
  int readChoice();
  // The notice, then (unless the user presses Esc there) the worksheet and
  // its answer sheet as one print job.
  void printSheets(std::string_view notice, void (FactSheets::*worksheet)(),
                   void (FactSheets::*answers)());
  // Shows the sheet's notice and waits; false when the user pressed Esc.
  bool confirmSheet(std::string_view notice);

  ProgramFrame& frame_;
  const FactTable& facts_;
  int worksheetKind_ = 0;  // 1 addition, 2 subtraction
  std::string answerFormat_;
};

}  // namespace slate
