// SPDX-License-Identifier: GPL-3.0-or-later
#include "factpage/start_up.h"

#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "common/program_frame/start_up.h"
#include "common/state/shared_state.h"
#include "factpage/fact_table.h"

namespace slate {

void startFactpage(ProgramFrame& frame, FactTable& facts) {
  Platform& platform = frame.platform;
  const auto readTexts = [&platform] {
    auto& names = platform.state.optionNames;
    names[1] = "Addition Facts";
    names[2] = "Subtraction Facts";
    names[3] = "Return to Menu";
  };
  const auto ownSetUp = [&platform, &facts] {
    facts.loadFacts();
    facts.drawFactOrder(platform.random);
  };
  runStartUp(frame, StartKind::First, {.readTexts = readTexts, .ownSetUp = ownSetUp});
}

}  // namespace slate
