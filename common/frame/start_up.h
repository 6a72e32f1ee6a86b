// The start-up every program runs before it draws anything: one routine
// that runs the steps of the program's profile in their order, with the
// program's own texts and set-up as hooks.
#pragma once

#include <functional>
#include <string>

namespace slate {

struct ProgramFrame;

// A program starts for the first time, or starts again from its end menu
// ("Do it again") for the same pupil.
enum class StartKind { First, Restart };

// What the drill programs' start-ups copy out of the block and set.
struct StartUpValues {
  int pupilRecordNumber = 0;
  std::string pupilName;
  std::string pupilTag;
  std::string scoreFormat;
};

struct StartUpHooks {
  std::function<void()> readTexts;  // the ReadTexts step
  std::function<void()> ownSetUp;   // the OwnSetUp step
};

// Values not set by a step keep what they held, as on a restart.
void runStartUp(ProgramFrame& frame, StartKind start, StartUpValues& values,
                const StartUpHooks& hooks = {});

}  // namespace slate
