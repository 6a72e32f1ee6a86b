// SPDX-License-Identifier: GPL-3.0-or-later
#include "gridpage/make_worksheet.h"

#include "common/platform/platform.h"
#include "common/program_frame/program_frame.h"
#include "gridpage/sheet_request.h"
#include "gridpage/worksheet.h"
#include "gridpage/worksheet_pages.h"

namespace slate {

void makeWorksheet(ProgramFrame& frame, const SheetRequest& request) {
  Platform& platform = frame.platform;
  generateWorksheet(platform.state, platform.random, request);
  // The problems are made already; Esc here does not cancel them.
  frame.screenFrame.waitToContinue();
  WorksheetPages pages(platform.printer, platform.state, request, platform.clock.dateText());
  pages.printWorksheet();
  pages.printAnswerSheet();
  platform.printer.endJob();
}

}  // namespace slate
