// slate-scores: the teacher's report of the score file, read-only.
//
//   slate-scores [FOLDER]             the table, sorted by class then name
//   slate-scores --csv [FOLDER]       the same as CSV, for a spreadsheet
//   slate-scores --pdf [FILE.pdf] [--open] [FOLDER]
//                                     a class report as PDF: FILE.pdf, or a new
//                                     file in the documents folder's slate/
//   slate-scores --print [FOLDER]     the class report to the printer
//                                     (SLATE_PRINTER, as the worksheets)
//
// FOLDER is where the programs keep Scores.DAT: SLATE_SCORES_DIR when it is
// set, else the current directory.
#include "scores/report_command.h"

int main(int argc, char** argv) {
  return slate::runReportCommand(argc, argv);
}
