// SPDX-License-Identifier: GPL-3.0-or-later
// The class report of the history in a score folder, for the score file's
// table read from there: what slate-scores and the browser page both make.
#pragma once

#include <string>

#include "common/class_report/class_report.h"
#include "common/class_report/score_table.h"

namespace slate {

// Reads folder's history a block at a time (history_file.h). A history
// that cannot be read is the report's first note, and the report then has
// no history; a missing one leaves hasHistory false.
ClassReport readClassReport(const std::string& folder, const ScoreTable& table,
                            const LocalTime& date, const ReportFilter& filter);

}  // namespace slate
