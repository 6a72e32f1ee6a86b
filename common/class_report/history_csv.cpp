// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_report/history_csv.h"

#include "common/class_report/csv_field.h"
#include "common/registry/registry.h"

namespace slate {

std::string historyCsvHeader() {
  return "ended,class,name,program,option,option name,right,tried,percent,problems,id\r\n";
}

std::string historyCsvRow(const HistoryEntry& entry, const ReportFilter& filter) {
  if (filter.className && entry.className != *filter.className) return "";
  if (filter.since && daysBetween(*filter.since, entry.ended) < 0) return "";
  const PastDrill drill{entry.ended, entry.program, entry.option, entry.right, entry.tried};
  const auto count = [](const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
  };
  return historyEndedText(entry.ended) + "," + csvField(entry.className) + "," +
         csvField(entry.name) + "," + std::string(programEntry(entry.program).name) + "," +
         std::to_string(entry.option) + "," + csvField(optionTitle(entry.program, entry.option)) +
         "," + count(entry.right) + "," + count(entry.tried) + "," +
         (drill.scored() ? std::to_string(drill.percent()) : std::string()) + "," +
         csvField(historyProblemsText(entry.problems)) + "," + csvField(entry.id) + "\r\n";
}

}  // namespace slate
