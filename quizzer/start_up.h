// QUIZZER's start-up and start screen.
#pragma once

#include <string>

namespace slate {

struct ProgramFrame;
class Platform;

struct QuizzerValues {
  int pupilRecordNumber = 0;
  std::string pupilName;
  std::string pupilTag;
  std::string scoreFormat;
  int restartFlag = 0;  // 1 while the program restarts itself from the end menu
};

void startQuizzer(ProgramFrame& frame, QuizzerValues& values);
// "Subtraction Facts", 232 x 16, built into bannerPicture.
void buildQuizzerBanner(Platform& platform);
// The banner (on the first start only) and the screen the option menu opens on.
void showQuizzerStartScreen(ProgramFrame& frame, const QuizzerValues& values);

}  // namespace slate
