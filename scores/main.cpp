// SPDX-License-Identifier: GPL-3.0-or-later
// slate-scores: the teacher's report of the score file, read-only.
//
//   slate-scores [FOLDER]             the table, sorted by class then name
//   slate-scores --csv [FOLDER]       the same as CSV, for a spreadsheet
//   slate-scores --pdf [FILE.pdf] [--open] [FOLDER]
//                                     a class report as PDF: FILE.pdf, or a new
//                                     file in the documents folder's slate/;
//                                     --open hands it to the desktop's viewer
//   slate-scores --print [FOLDER]     the class report to the printer
//                                     (SLATE_PRINTER, as the worksheets)
//   slate-scores --help               what each form does, on standard output
//
// FOLDER is where the programs keep Scores.DAT; without one, SLATE_SCORES_DIR
// when it is set, else slate's own ($XDG_DATA_HOME/slate), where slate-start
// has the programs keep it.
#include "scores/report_command.h"

int main(int argc, char** argv) {
  return slate::runReportCommand(argc, argv);
}
