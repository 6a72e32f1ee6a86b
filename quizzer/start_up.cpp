#include "quizzer/start_up.h"

#include "common/frame/program_frame.h"
#include "common/platform/platform.h"
#include "common/state/shared_state.h"

namespace slate {

void startQuizzer(ProgramFrame& frame, QuizzerValues& values, StartKind start) {
  runStartUp(frame, start, values);
}

void buildQuizzerBanner(Platform& platform) {
  buildBanner(platform, profileFor(ProgramId::Quizzer).banner);
}

void showQuizzerStartScreen(ProgramFrame& frame, StartKind start) {
  if (start == StartKind::First) frame.buildBanner();
  frame.screenFrame.newScreen();
}

}  // namespace slate
