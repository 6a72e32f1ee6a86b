#include "quizzer/quizzer.h"

#include "common/frame/program_frame.h"
#include "common/platform/platform.h"
#include "quizzer/start_up.h"

namespace slate {

void runQuizzer(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Quizzer);
  QuizzerValues values;
  startQuizzer(frame, values, StartKind::First);
  showQuizzerStartScreen(frame, StartKind::First);
  frame.screenFrame.waitToContinue();
  frame.exitToMenu();
}

}  // namespace slate
