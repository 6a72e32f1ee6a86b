// SPDX-License-Identifier: GPL-3.0-or-later
#include "gridpage/start_up.h"

#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "common/program_frame/start_up.h"

namespace slate {

void buildGridpageBanner(Platform& platform) {
  buildBanner(platform, profileFor(ProgramId::Gridpage).banner);
}

void startGridpage(ProgramFrame& frame) {
  runStartUp(frame, StartKind::First);
}

}  // namespace slate
