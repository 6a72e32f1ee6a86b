/*
 * Passes the Gridpage profile's banner to the shared builder, and runs the shared start-up as a
 * first start with default values.
 */
#include "gridpage/start_screen.h"

#include "common/frame/program_frame.h"
#include "common/frame/start_up.h"
#include "common/platform/platform.h"

namespace slate {

void buildGridpageBanner(Platform& platform) {
  buildBanner(platform, profileFor(ProgramId::Gridpage).banner);
}

void startGridpage(ProgramFrame& frame) {
  StartUpValues values;
  runStartUp(frame, StartKind::First, values);
}

}  // namespace slate
