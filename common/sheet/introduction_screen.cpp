// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/sheet/introduction_screen.h"

#include <string>

#include "common/program_frame/program_frame.h"

namespace slate {

namespace {
constexpr int kPurposeRow = 11;
constexpr int kRowsBeforeNotice = 3;
}  // namespace

void showIntroduction(ProgramFrame& frame, const IntroductionTexts& texts) {
  frame.screenFrame.newScreen();
  printMessageAt(frame.layout, kPurposeRow, 0, texts.purpose);
  // savedRow is read after the purpose text is printed, so the order matters: at 15 the notice
  // starts on row 18.
  printMessageAt(frame.layout, frame.layout.savedRow + kRowsBeforeNotice, 0, texts.printerNotice);
  frame.screenFrame.waitToContinue();
}

// The margin, width and spacing set here are not restored afterwards.
void printMessageAt(Layout& layout, int row, int singleSpacing, std::string_view text) {
  layout.leftMargin = 4;
  layout.lineWidth = 36;
  layout.printRow = row;
  layout.singleSpacing = singleSpacing;
  layout.messageText = std::string(text);
  layout.printWrapped();
}

}  // namespace slate
