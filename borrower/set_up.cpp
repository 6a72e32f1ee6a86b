// SPDX-License-Identifier: GPL-3.0-or-later
#include "borrower/set_up.h"

#include "borrower/problem.h"
#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {

constexpr int kSideX_px = 220;
constexpr int kSideY_px = 100;
constexpr int kQuestionRow = 10;
constexpr int kQuestionColumn = 2;

}  // namespace

void drawSetUpScreen(ProgramFrame& frame) {
  // Option 0: the title and the heading, both by plain copy.
  frame.screenFrame.newScreen(0);
  frame.platform.screen.drawPicture(kSideX_px, kSideY_px, frame.platform.state.sidePicture,
                                    DrawMode::Xor);
}

int askDigitCount(ProgramFrame& frame) {
  Screen& screen = frame.platform.screen;
  screen.locate(kQuestionRow, kQuestionColumn);
  screen.print("How many digits? (2-5) ");
  // The upper limit is set before the read, and the prompt's "2-5" must agree with it.
  frame.keys.keyHigh = std::to_string(kMaxDigitCount);
  frame.keys.readDigitFromTwo();
  screen.printLine(frame.keys.lastKey);
  // Turns the key's character into its value: "4" gives 4.
  return frame.keys.lastKey[0] - '0';
}

}  // namespace slate
