// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_report/history_reading.h"

#include "common/history/history_file.h"

namespace slate {

ClassReport readClassReport(const std::string& folder, const ScoreTable& table,
                            const LocalTime& date, const ReportFilter& filter) {
  ClassReportBuilder builder(date, filter);
  builder.onRoll(table);
  std::string unreadable;
  bool hasHistory = false;
  try {
    hasHistory = HistoryFile(folder)
                     .forEachEntry(
                         [&](long, const HistoryEntry& entry) { builder.add(entry); },
                         [&](long line, const std::string& fault) { builder.damaged(line, fault); })
                     .has_value();
  } catch (const HistoryFileError& error) {
    unreadable = error.what();
  }
  ClassReport report = std::move(builder).finish(hasHistory);
  if (!unreadable.empty()) report.notes.insert(report.notes.begin(), unreadable);
  return report;
}

}  // namespace slate
