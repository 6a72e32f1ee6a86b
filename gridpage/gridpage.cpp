#include "gridpage/gridpage.h"

#include "common/frame/program_frame.h"
#include "common/platform/platform.h"
#include "gridpage/start_screen.h"

namespace slate {

void runGridpage(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Gridpage);
  startGridpage(frame);
  showGridpageStartScreen(frame);
  // Esc goes back to the menu; so, until the worksheet questions are here,
  // does the space bar.
  frame.exitToMenu();
}

}  // namespace slate
