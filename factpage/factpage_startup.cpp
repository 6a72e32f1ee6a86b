#include "factpage/factpage_startup.h"

#include "assets/assets.h"
#include "common/frame/program_frame.h"
#include "common/platform/platform.h"
#include "factpage/fact_table.h"

namespace slate {

namespace {
constexpr double kStartPause_s = 1.5;
}

void startFactpage(ProgramFrame& frame, FactTable& facts) {
  Platform& platform = frame.platform;
  auto& names = platform.state.optionNames;
  names[1] = "Addition Facts";
  names[2] = "Subtraction Facts";
  names[3] = "Return to Menu";

  frame.screenSetupStep();
  platform.seedRandomFromClock();
  // The capture rectangle only gives the header; the stored values overwrite
  // whatever the screen showed there.
  buildBanner(platform, 40, 94, 279, 114, 21, assets::factpageBannerValues(), 32, 999);

  facts.loadFacts();
  facts.drawFactOrder(platform.random);
  frame.layout.pauseSeconds = kStartPause_s;
  frame.layout.oneSpace = " ";
}

}  // namespace slate
