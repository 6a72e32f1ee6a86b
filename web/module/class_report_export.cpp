// SPDX-License-Identifier: GPL-3.0-or-later
// The page's report module (web/page/class-report.js loads it when the
// "Class report" button is pressed): the class report of the score folder
// the page copied into this module's own files, the same page slate-scores
// --html makes of the same files.
#include <emscripten/emscripten.h>

#include <exception>
#include <string>

#include "common/class_report/history_reading.h"
#include "common/class_report/report_html.h"
#include "common/drill/score_file.h"
#include "common/system/date_text.h"

// The page for the score folder on the report's day ("20 Dec 2026"), or ""
// for a day it cannot read. A score file that cannot be read is the page's
// note, as a damaged record's is. The text lasts until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slate_class_report(const char* folder,
                                                               const char* day) {
  static std::string page;
  page.clear();
  const auto date = slate::parseDateText(day);
  if (!date) return page.c_str();
  slate::ScoreTable table;
  try {
    slate::readScoreTable(slate::ScoreFile(folder), table);
  } catch (const std::exception& error) {
    table.notes.emplace_back(error.what());
  }
  page = slate::classReportHtml(slate::readClassReport(folder, table, *date, {}), table);
  return page.c_str();
}
