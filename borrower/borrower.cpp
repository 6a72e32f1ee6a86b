#include "borrower/borrower.h"

#include "borrower/borrower_drill.h"
#include "common/drill/drill.h"
#include "common/frame/program_frame.h"
#include "common/platform/platform.h"

namespace slate {

void runBorrower(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Borrower);
  Drill drill(frame);
  BorrowerDrill tutor(frame);
  runDrill(drill, tutor);
}

}  // namespace slate
