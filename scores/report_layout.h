// SPDX-License-Identifier: GPL-3.0-or-later
// The report's three shapes: the table for a terminal, the printed class
// report (a page or more for each class, the class and date on each), and
// CSV for a spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "common/class_report/score_table.h"

namespace slate {

// What the report says with no pupil to show.
inline constexpr std::string_view kNoResultsYet = "No results yet.";

// A class's lines as the table and the printed pages show them: a title
// with the class and the date, the column heads (a line for each program
// with its own option names) under a rule, two lines per pupil.
std::vector<std::string> classHeading(const std::string& className, const std::string& date,
                                      bool continued = false);
std::vector<std::string> pupilLines(const PupilRow& pupil);

// Every class one after the other, then the notes on damaged records; in
// UTF-8, as the CSV is. The printer stream stays in code page bytes.
std::string reportText(const ScoreTable& table, const std::string& date);

// The printer stream (CR LF line ends, a form feed between pages): each
// class from a new page, a long class over several with its heading on each,
// the notes on a page of their own.
std::string reportPages(const ScoreTable& table, const std::string& date);

// A header row, then one row per pupil: class, name, and for each program
// and scored option (headed by their names) right, tried, percent (empty
// when none tried) and status.
// CR LF line ends; every field as csvField makes it safe.
std::string reportCsv(const ScoreTable& table);

}  // namespace slate
