// SPDX-License-Identifier: GPL-3.0-or-later
#include "borrower/borrower.h"

#include "borrower/borrower_drill.h"
#include "common/drill/drill.h"
#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"

namespace slate {

void runBorrower(Platform& platform) {
  ProgramFrame frame(platform, ProgramId::Borrower);
  Drill drill(frame);
  BorrowerDrill tutor(frame);
  runDrill(drill, tutor);
}

}  // namespace slate
