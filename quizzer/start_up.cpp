#include "quizzer/start_up.h"

#include "assets/assets.h"
#include "common/frame/program_frame.h"
#include "common/platform/platform.h"
#include "common/state/shared_state.h"

namespace slate {

namespace {
constexpr int kBlankLineLength = 39;
}  // namespace

void startQuizzer(ProgramFrame& frame, QuizzerValues& values) {
  if (values.restartFlag == 1) return;
  Platform& platform = frame.platform;
  const SharedState& state = platform.state;
  values.pupilRecordNumber = state.pupilRecordNumber[1];
  values.pupilName = state.pupilName[1];
  values.pupilTag = state.pupilTag[1];
  frame.screenSetupStep();
  platform.seedRandomFromClock();
  values.scoreFormat = "####";
  frame.layout.pauseSeconds = 1.5;
  frame.layout.oneSpace = " ";
  frame.layout.blankLine = std::string(kBlankLineLength, ' ');
}

void buildQuizzerBanner(Platform& platform) {
  buildBanner(platform, 70, 86, 301, 101, 16, assets::quizzerBannerValues(), 31, 1000);
}

void showQuizzerStartScreen(ProgramFrame& frame, const QuizzerValues& values) {
  if (values.restartFlag != 1) buildQuizzerBanner(frame.platform);
  frame.screenFrame.newScreen();
}

}  // namespace slate
