// QUIZZER's start-up and start screen.
#pragma once

namespace slate {

class Drill;
struct ProgramFrame;
class Platform;

struct QuizzerValues {
  int pupilRecordNumber = 0;
};

// The one-time start-up; a restart from the end menu (drill.restartFlag 1)
// skips it all.
void startQuizzer(ProgramFrame& frame, Drill& drill, QuizzerValues& values);
// "Subtraction Facts", 232 x 16, built into bannerPicture.
void buildQuizzerBanner(Platform& platform);
// The banner (on the first start only) and the screen the option menu opens on.
void showQuizzerStartScreen(ProgramFrame& frame, const Drill& drill);

}  // namespace slate
