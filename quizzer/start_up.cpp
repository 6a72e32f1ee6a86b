#include "quizzer/start_up.h"

#include <string>

#include "assets/assets.h"
#include "common/drill/drill.h"
#include "common/frame/program_frame.h"
#include "common/platform/platform.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {
constexpr int kBlankLineLength = 39;
}  // namespace

void startQuizzer(ProgramFrame& frame, Drill& drill, QuizzerValues& values) {
  if (drill.restartFlag == 1) return;
  Platform& platform = frame.platform;
  values.pupilRecordNumber = platform.state.pupilRecordNumber[1];
  drill.copyPupil();
  frame.screenSetupStep();
  platform.seedRandomFromClock();
  frame.layout.pauseSeconds = 1.5;
  frame.layout.oneSpace.assign(1, ' ');
  frame.layout.blankLine = std::string(kBlankLineLength, ' ');
}

void buildQuizzerBanner(Platform& platform) {
  buildBanner(platform, 70, 86, 301, 101, 16, assets::quizzerBannerValues(), 31, 1000);
}

void showQuizzerStartScreen(ProgramFrame& frame, const Drill& drill) {
  if (drill.restartFlag != 1) buildQuizzerBanner(frame.platform);
  frame.screenFrame.newScreen();
}

}  // namespace slate
