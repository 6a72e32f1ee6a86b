// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzer/start_up.h"

#include "common/drill/drill.h"
#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"

namespace slate {

void startQuizzer(Drill& drill) {
  drill.startUp();
}

void buildQuizzerBanner(Platform& platform) {
  buildBanner(platform, profileFor(ProgramId::Quizzer).banner);
}

void showQuizzerStartScreen(ProgramFrame& frame, StartKind start) {
  if (start == StartKind::First) frame.buildBanner();
  frame.screenFrame.newScreen();
}

}  // namespace slate
