// SPDX-License-Identifier: GPL-3.0-or-later
#include "gridpage/gridpage.h"

#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "gridpage/make_worksheet.h"
#include "gridpage/start_up.h"
#include "gridpage/worksheet_questions.h"

namespace slate {

void runGridpage(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Gridpage);
  startGridpage(frame);
  for (;;) {
    showIntroduction(frame, kGridpageIntroduction);
    if (frame.keys.lastKeyIsEsc()) frame.exitToMenu();
    WorksheetQuestions questions(frame);
    makeWorksheet(frame, questions.ask());
  }
}

}  // namespace slate
