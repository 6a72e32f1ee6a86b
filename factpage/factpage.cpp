#include "factpage/factpage.h"

#include "common/frame/program_frame.h"
#include "common/platform/platform.h"
#include "factpage/fact_table.h"
#include "factpage/factpage_dialogue.h"
#include "factpage/factpage_startup.h"

namespace slate {

void runFactpage(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Factpage);
  FactTable facts(platform.state);
  startFactpage(frame, facts);
  FactpageDialogue dialogue(frame, facts);
  dialogue.run();
}

}  // namespace slate
