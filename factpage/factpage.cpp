// SPDX-License-Identifier: GPL-3.0-or-later
#include "factpage/factpage.h"

#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "factpage/fact_table.h"
#include "factpage/factpage_dialogue.h"
#include "factpage/start_up.h"

namespace slate {

void runFactpage(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Factpage);
  FactTable facts(platform.state);
  startFactpage(frame, facts);
  FactpageDialogue dialogue(frame, facts);
  dialogue.run();
}

}  // namespace slate
