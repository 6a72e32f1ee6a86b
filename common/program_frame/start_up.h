// SPDX-License-Identifier: GPL-3.0-or-later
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

struct StartUpHooks {
  std::function<void()> readTexts;  // the ReadTexts step
  std::function<void()> ownSetUp;   // the OwnSetUp step
  // The CopyPupil step: the drill copies the pupil out of the block. Set
  // by Drill::startUp; the initialiser lets the programs name only their own.
  std::function<void()> copyPupil = nullptr;
};

// What a step does not set keeps what it held, as on a restart.
void runStartUp(ProgramFrame& frame, StartKind start, const StartUpHooks& hooks = {});

}  // namespace slate
