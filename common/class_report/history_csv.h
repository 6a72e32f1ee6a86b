// SPDX-License-Identifier: GPL-3.0-or-later
// The history as CSV for a spreadsheet: a header row, then one row per
// drill, written as the entries are read so that a history of any length
// takes no more memory than one entry.
#pragma once

#include <string>

#include "common/class_report/class_report.h"
#include "common/history/history_entry.h"

namespace slate {

// ended, class, name, program, option, option name, right, tried, percent,
// problems (as the history file holds them), id. CR LF line ends.
std::string historyCsvHeader();

// The entry's row, or "" for one the filter leaves out.
std::string historyCsvRow(const HistoryEntry& entry, const ReportFilter& filter);

}  // namespace slate
