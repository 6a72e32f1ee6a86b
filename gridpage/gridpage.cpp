#include "gridpage/gridpage.h"

#include "common/frame/program_frame.h"
#include "common/platform/platform.h"
#include "gridpage/make_worksheet.h"
#include "gridpage/start_screen.h"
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
