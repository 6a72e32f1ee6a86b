// SPDX-License-Identifier: GPL-3.0-or-later
// The class report as one self-contained HTML page: the summary, the latest
// results, each class's facts grid and kinds of borrowing, each pupil's
// chart and drills, the notes. Inline CSS (with a print stylesheet) and
// inline SVG, no script and nothing fetched, so it opens from a file, a
// blob or a mail alike. Every name is escaped: a class or a name is
// whatever was typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/class_report/class_report.h"
#include "common/class_report/score_table.h"
#include "common/history/history_entry.h"

namespace slate {

// The drills a pupil's chart shows: the latest, as many as fit.
inline constexpr std::size_t kChartDrills = 40;

// text with & < > " ' as character references.
std::string htmlEscaped(std::string_view text);

// The page for a report and the score table it was built with.
std::string classReportHtml(const ClassReport& report, const ScoreTable& latest);

// The same from the history's entries and the score file's table as read,
// for the report's day.
std::string classReportHtml(const std::vector<HistoryEntry>& entries, const ScoreTable& table,
                            const LocalTime& date, const ReportFilter& filter = {});

}  // namespace slate
