// SPDX-License-Identifier: GPL-3.0-or-later
// QUIZZER's start-up and start screen.
#pragma once

#include "common/program_frame/start_up.h"

namespace slate {

class Drill;
struct ProgramFrame;
class Platform;

// A restart from the end menu (drill.restartFlag) skips the whole start-up,
// the copy of the pupil included.
void startQuizzer(Drill& drill);
// "Subtraction Facts", 232 x 16, built into bannerPicture.
void buildQuizzerBanner(Platform& platform);
// The banner (on the first start only) and the screen the option menu opens on.
void showQuizzerStartScreen(ProgramFrame& frame, StartKind start);

}  // namespace slate
