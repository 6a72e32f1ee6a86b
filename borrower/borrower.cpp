#include "borrower/borrower.h"

#include "borrower/start_up.h"
#include "common/frame/program_frame.h"
#include "common/platform/platform.h"

namespace slate {

void runBorrower(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Borrower);
  BorrowerValues values;
  startBorrower(frame, values, StartKind::First);
  frame.screenFrame.newScreen();
  frame.screenFrame.waitToContinue();
  frame.exitToMenu();
}

}  // namespace slate
