// SPDX-License-Identifier: GPL-3.0-or-later
#include "gridpage/worksheet_questions.h"

#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"

namespace slate {

namespace {

constexpr int kDigitsRow = 12;
constexpr int kCountRow = 15;
constexpr int kConfirmRow = 18;
constexpr int kQuestionColumn = 4;
constexpr int kDigitsAnswerColumn = 35;
constexpr int kCountAnswerColumn = 34;
constexpr int kRoundedCountColumn = 33;  // the number's sign place
constexpr int kConfirmAnswerColumn = 35;
constexpr int kWorkingRow = 21;
constexpr int kWorkingColumn = 3;
constexpr double kRoundingPause_s = 1.5;

constexpr int kBarLeft_px = 256;
constexpr int kBarRight_px = 288;
constexpr int kMagenta = 2;

// A "?" where the answer will go, the cursor left on it.
void markAnswerPlace(Screen& screen, int row, int column) {
  // Printing the "?" as a line moves the cursor on, so it is set back for the typed answer to
  // replace the mark.
  screen.locate(row, column);
  screen.printLine("?");
  screen.locate(row, column);
}

}  // namespace

void drawAnswerBar(Screen& screen, int row) {
  // Text rows count from 1, so pixel line kCell_px * row is the first one below the row.
  screen.fillBox(kBarLeft_px, kCell_px * row, kBarRight_px, kCell_px * row + 1, kMagenta);
}

SheetRequest WorksheetQuestions::ask() {
  do {
    showQuestions();
    askDigits();
    askCount();
  } while (!confirmed());
  Screen& screen = frame_.platform.screen;
  screen.locate(kWorkingRow, kWorkingColumn);
  screen.printLine("Working on Subtraction Worksheet");
  // The request rounds the count again, which changes nothing: a multiple of 3 up to 18 stays as
  // it is.
  return SheetRequest(sheetDigits_, typedCount_);
}

void WorksheetQuestions::showQuestions() {
  Screen& screen = frame_.platform.screen;
  // The row must be set before the clearing call. On a repeat this removes the earlier answers and
  // the confirmation.
  frame_.layout.clearRow = 11;
  frame_.layout.clearBelowRow();
  screen.locate(kDigitsRow, kQuestionColumn);
  screen.printLine("How many digits? (2-5)");
  drawAnswerBar(screen, kDigitsRow);
  screen.locate(kCountRow, kQuestionColumn);
  screen.printLine("How many problems? (3-18) ");
  drawAnswerBar(screen, kCountRow);
  screen.locate(kCountRow + 1, 6);
  screen.printLine("(Multiples of 3 please!)");
}

void WorksheetQuestions::askDigits() {
  Screen& screen = frame_.platform.screen;
  KeyInput& keys = frame_.keys;
  markAnswerPlace(screen, kDigitsRow, kDigitsAnswerColumn);
  // Esc too is only a wrong key here: it rings the bell.
  keys.keyLow = "2";
  keys.keyHigh = "5";
  keys.readDigitInRange();
  screen.printLine(keys.lastKey);
  sheetDigits_ = static_cast<int>(keys.keyValue);
}

void WorksheetQuestions::askCount() {
  Screen& screen = frame_.platform.screen;
  KeyInput& keys = frame_.keys;
  for (;;) {
    // A restart after "2" comes back here, so no digit of an abandoned count remains.
    countText_.clear();
    markAnswerPlace(screen, kCountRow, kCountAnswerColumn);
    keys.readDigit();
    // A first "2" could only start 20 or more: the count starts again.
    if (keys.keyValue == 2) continue;
    screen.print(keys.lastKey);
    // 3 to 9 is complete with one key. Only 0 or 1 goes on to a second digit: "16" gives 16, later
    // raised to 18, and "05" gives 5, raised to 6.
    if (keys.keyValue >= 3) {
      typedCount_ = static_cast<int>(keys.keyValue);
      break;
    }
    countText_ += keys.lastKey;
    keys.readDigit();
    screen.print(keys.lastKey);
    countText_ += keys.lastKey;
    typedCount_ = std::stoi(countText_);
    break;
  }
  const int rounded = roundedCount(typedCount_);
  if (rounded == typedCount_) return;
  typedCount_ = rounded;
  frame_.platform.sound.beep();
  // The pause leaves the typed number in view before the rounded one replaces it.
  frame_.layout.pauseFor(kRoundingPause_s);
  // Starting one column left of the typed digits puts the sign place in 33 and the first digit in
  // 34, over the old number.
  screen.locate(kCountRow, kRoundedCountColumn);
  screen.printNumber(typedCount_);
  screen.printLine();
}

bool WorksheetQuestions::confirmed() {
  Screen& screen = frame_.platform.screen;
  screen.locate(kConfirmRow, kQuestionColumn);
  screen.printLine("Is this correct? (Y/N) ");
  drawAnswerBar(screen, kConfirmRow);
  markAnswerPlace(screen, kConfirmRow, kConfirmAnswerColumn);
  frame_.keys.askYesNo();
  return frame_.keys.lastKey == "y";
}

}  // namespace slate
