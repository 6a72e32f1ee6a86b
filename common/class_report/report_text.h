// SPDX-License-Identifier: GPL-3.0-or-later
// The class report's parts as plain UTF-8 text, a line each ending in "\n":
// the table in a terminal and the PDF's text pages show the same lines.
#pragma once

#include <string>

#include "common/class_report/class_report.h"

namespace slate {

// The summary at the report's top: the rule, then for each class who needs
// help now and why, who has not started, and whose results go up.
std::string summaryText(const ClassReport& report);

// Each class's pupils with every drill by date and the trend of each scored
// option.
std::string drillsText(const ClassHistory& group);

// The class's quizzer facts grid (wrong of answered, minuend down,
// subtrahend across) and its most missed facts; then the borrower problems'
// kinds of borrowing with how often each went wrong.
std::string factsText(const ClassHistory& group);

// Everything after the latest results: each class's drills and facts, then
// the notes on damaged history lines.
std::string historyText(const ClassReport& report);

// The lines on what the report covers: "Drills from 2026-12-01 on, class 4B".
std::string coverageText(const ClassReport& report);

// "up", "down" or "steady"; "one drill" without a trend.
std::string trendWord(const OptionTrend& trend);
// "2/5 40%", "0/0", or "practised" for an option that counts nothing.
std::string drillResultText(const PastDrill& drill);
// "Class 4B", or "No class given".
std::string classHeadingText(const std::string& className);
// "12 Dec 2026 10:00"
std::string drillTimeText(const LocalTime& ended);

}  // namespace slate
