// SPDX-License-Identifier: GPL-3.0-or-later
// The class report as PDF, when there is a history: the summary first, the
// latest results as the printed report lays them out, then for each class
// its facts grid and kinds of borrowing, its pupils' charts and their
// drills, then the notes on the history. Drawn with cairo.
#pragma once

#include <string>
#include <vector>

#include "common/class_report/class_report.h"
#include "common/printing_core/page_layout.h"
#include "common/printing_core/paper.h"

namespace slate {

// latest: the printed report's pages of the score table. Throws
// PlatformError if cairo cannot render.
std::string classReportPdf(const ClassReport& report, const std::vector<PrintedPage>& latest,
                           const Paper& paper);

}  // namespace slate
