// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of one golden case: tests/cases/<name>/case, one KEY=VALUE a
// line, # comments.
//
//   program=NAME     the program started first (required)
//   status=N         the expected exit status (default 0)
//   printer=file     printer bytes go to <work folder>/printer.prn
//   SLATE_...=VALUE  any other setting the run needs (seed, date, clock;
//                    SLATE_TRACE_PAUSES=1 to trace every pause as well), by
//                    its name in common/settings/setting_table.h
#pragma once

#include <map>
#include <string>

namespace slate::cases {

struct CaseSettings {
  std::string program;
  int status = 0;
  bool printerFile = false;
  std::map<std::string, std::string> environment;  // the SLATE_* lines
};

// Throws std::runtime_error with "FILE:LINE: fault" for a line it cannot take.
CaseSettings readCaseFile(const std::string& path);

// A case name: lower case letters, digits and '_'.
bool isCaseName(const std::string& name);

}  // namespace slate::cases
