// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzer/quizzer.h"

#include "common/drill/drill.h"
#include "common/program_frame/program_frame.h"
#include "quizzer/quizzer_drill.h"

namespace slate {

void runQuizzer(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Quizzer);
  Drill drill(frame);
  QuizzerDrill program(frame, drill);
  runDrill(drill, program);
}

}  // namespace slate
