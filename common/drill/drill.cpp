#include "common/drill/drill.h"

#include "common/frame/program_frame.h"
#include "common/platform/platform.h"

namespace slate {

Drill::Drill(ProgramFrame& frame) : Drill(frame, ScoreFile::fromEnvironment()) {}

Drill::Drill(ProgramFrame& frame, ScoreFile scores) : frame_(frame), scores_(std::move(scores)) {}

const ProgramProfile& Drill::profile() const {
  return frame_.profile;
}

void Drill::copyPupil() {
  pupilName = frame_.platform.state.pupilName[1];
  pupilTag = frame_.platform.state.pupilTag[1];
}

void Drill::showOptionMenu() {}
void Drill::askProblemCount() {}
void Drill::drawScoreBox() {}
void Drill::showScore() {}
void Drill::playRightAnswerTune() {
  frame_.platform.sound.playMusic(kRightAnswerTune);
}
void Drill::playWrongAnswerTune() {
  frame_.platform.sound.playMusic(kWrongAnswerTune);
}
void Drill::waitToContinue() {
  frame_.screenFrame.waitToContinue(option);
}
bool Drill::continuesAfterProblem() const {
  return option < 4 || profile().drill.continueAfterEveryProblem;
}
void Drill::showResults() {}
void Drill::endMenu() {
  frame_.platform.program.end();
}

void runDrill(Drill& drill, DrillProgram& program) {
  for (;;) {
    program.startUp(drill);
    program.showStartScreen(drill);
    drill.showOptionMenu();
    drill.askProblemCount();
    program.prepareDrillScreen(drill);
    drill.endMenu();
  }
}

}  // namespace slate
