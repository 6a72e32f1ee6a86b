// SPDX-License-Identifier: GPL-3.0-or-later
#include "factpage/factpage_dialogue.h"

#include <string>

#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "common/sheet/introduction_screen.h"
#include "common/state/shared_state.h"
#include "factpage/fact_sheets.h"

namespace slate {

namespace {
constexpr int kAddition = 1;  // 2 is subtraction
constexpr int kReturnToMenu = 3;
constexpr int kOptionCount = 3;

constexpr IntroductionTexts kIntroduction{
    .purpose =
        "This program makes Worksheets for the Basic Addition Facts and Basic "
        "Subtraction Facts.",
    .printerNotice = "Your printer must be on to use this program."};
}  // namespace

void FactpageDialogue::run() {
  for (;;) {
    // Esc leads on as well: there is nothing to go back to yet.
    showIntroduction(frame_, kIntroduction);
    const int choice = readChoice();
    // This call has to leave for good: if it came back, choice 3 would go on to the else branch
    // and print subtraction sheets.
    if (choice == kReturnToMenu) frame_.exitToMenu();
    worksheetKind_ = choice;
    frame_.layout.clearRow = 9;
    frame_.layout.clearBelowRow();
    if (worksheetKind_ == kAddition) {
      printAdditionSheets();
    } else {
      printSubtractionSheets();
    }
  }
}

int FactpageDialogue::readChoice() {
  Screen& screen = frame_.platform.screen;
  const auto& state = frame_.platform.state;
  // Set before the call, since clearBelowRow() is given no row of its own.
  frame_.layout.clearRow = 11;
  frame_.layout.clearBelowRow();
  screen.locate(12, 10);
  screen.printLine("Which do you want:");
  // The state's option texts count from 1, so the three lines stand on rows 14 to 16.
  for (int k = 1; k <= kOptionCount; ++k) {
    screen.locate(13 + k, 13);
    const auto index = static_cast<std::size_t>(k);
    screen.printLine(state.optionLabels[index] + ". " + state.optionNames[index]);
  }
  screen.locate(18, 10);
  screen.print("Your choice (1-3) ");

  KeyInput& keys = frame_.keys;
  // The limits must be in place before the read. They go with kOptionCount and the "(1-3)" of the
  // prompt, so a new option changes all of them.
  keys.keyLow = "1";
  keys.keyHigh = "3";
  keys.readDigitInRange();
  screen.printLine(keys.lastKey);
  return static_cast<int>(keys.keyValue);
}

void FactpageDialogue::printAdditionSheets() {
  printSheets("The Addition Facts Worksheet will have 72 problems on it.",
              &FactSheets::printAdditionWorksheet, &FactSheets::printAdditionAnswers);
}

void FactpageDialogue::printSubtractionSheets() {
  printSheets("The Subtraction Facts Worksheet will have 81 problems on it.",
              &FactSheets::printSubtractionWorksheet, &FactSheets::printSubtractionAnswers);
}

void FactpageDialogue::printSheets(std::string_view notice, void (FactSheets::*worksheet)(),
                                   void (FactSheets::*answers)()) {
  // Esc prints nothing and returns to run(), which shows the introduction again.
  if (!confirmSheet(notice)) return;
  answerFormat_ = "##";
  Platform& platform = frame_.platform;
  // The date is taken once for both documents, so the worksheet and its answers agree even if
  // midnight passes between them.
  FactSheets sheets(platform.printer, facts_, answerFormat_, platform.clock.dateText());
  (sheets.*worksheet)();
  (sheets.*answers)();
  // Ended only after the second document, which keeps the two in one job.
  platform.printer.endJob();
}

bool FactpageDialogue::confirmSheet(std::string_view notice) {
  frame_.layout.clearRow = 12;
  frame_.layout.clearBelowRow();
  printMessageAt(frame_.layout, 12, 1, notice);
  printMessageAt(frame_.layout, 16, 1,
                 "If this is not what you want, press <ESC> to restart the program.");
  frame_.screenFrame.waitToContinue();
  // Tests the key that the wait just above left in the frame, so no other read may come between.
  return !frame_.keys.lastKeyIsEsc();
}

}  // namespace slate
