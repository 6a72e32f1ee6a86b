// SPDX-License-Identifier: GPL-3.0-or-later
// slate-scores: the teacher's report of the score file and the history of
// every drill beside it, read-only.
//
//   slate-scores [FOLDER]             the class summary, the table sorted by
//                                     class then name, each pupil's drills
//   slate-scores --csv [FOLDER]       the table as CSV, for a spreadsheet
//   slate-scores --history-csv [FOLDER]
//                                     every drill as CSV, one row each
//   slate-scores --html [FILE.html] [--open] [FOLDER]
//                                     the whole report as one HTML page with
//                                     its charts; --open hands it to the browser
//   slate-scores --pdf [FILE.pdf] [--open] [FOLDER]
//                                     a class report as PDF: FILE.pdf, or a new
//                                     file in the documents folder's slate/;
//                                     --open hands it to the desktop's viewer
//   slate-scores --print [FOLDER]     the class report to the printer
//                                     (SLATE_PRINTER, as the worksheets)
//   slate-scores --help               what each form does, on standard output
//
// --since YYYY-MM-DD and --class NAME narrow any of them to the drills from a
// day on and to one class.
//
// FOLDER is where the programs keep Scores.DAT; without one, SLATE_SCORES_DIR
// when it is set, else slate's own ($XDG_DATA_HOME/slate), where slate-start
// has the programs keep it.
#include "scores/report_command.h"

int main(int argc, char** argv) {
  return slate::runReportCommand(argc, argv);
}
