// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of slate-scores (see main.cpp) and what each form does.
#pragma once

namespace slate {

// Exit status 0 when the report went where it was asked, 1 when the file or
// an output could not be used, 2 for a command line it does not understand.
int runReportCommand(int argc, char** argv);

}  // namespace slate
