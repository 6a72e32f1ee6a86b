// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/program_frame/start_up.h"

#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"

namespace slate {

void runStartUp(ProgramFrame& frame, StartKind start, const StartUpHooks& hooks) {
  using Step = ProgramProfile::StartStep;
  const ProgramProfile& profile = frame.profile;
  Platform& platform = frame.platform;
  for (const Step step : profile.startSteps) {
    switch (step) {
      case Step::End:
        return;
      case Step::CopyPupil:
        if (hooks.copyPupil) hooks.copyPupil();
        break;
      case Step::Seed:
        platform.seedRandomFromClock();
        break;
      case Step::StopOnRestart:
        if (start == StartKind::Restart) return;
        break;
      case Step::Banner:
        frame.buildBanner();
        break;
      case Step::ReadTexts:
        if (hooks.readTexts) hooks.readTexts();
        break;
      case Step::OwnSetUp:
        if (hooks.ownSetUp) hooks.ownSetUp();
        break;
      case Step::Settings:
        if (profile.startPause_s > 0) frame.layout.pauseSeconds = profile.startPause_s;
        // assign: GCC 12 at -O2 takes a literal here for an overlapping copy.
        frame.layout.oneSpace.assign(1, ' ');
        if (profile.blankLineLength > 0) {
          frame.layout.blankLine =
              std::string(static_cast<std::size_t>(profile.blankLineLength), ' ');
        }
        break;
    }
  }
}

}  // namespace slate
