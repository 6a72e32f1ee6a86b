// SPDX-License-Identifier: GPL-3.0-or-later
// A program's main: picks the host (SLATE_HOST), loads the shared state block,
// runs the program on the platform and has the host carry out how it leaves.
#pragma once

#include <string>
#include <string_view>

#include "common/platform/printer_backend.h"
#include "common/registry/program_id.h"

namespace slate {

class Host;
class Platform;
struct SharedState;

// A program's entry: it runs on the platform until it ends or chains.
using ProgramFunction = void (*)(Platform&);

// An executable hands the runner only its own program: a chain goes to the
// sibling executable. printing makes the back-end for SLATE_PRINTER; only
// the programs that print pass it (makePrinterBackendFromModule). Without
// it, printing fails with a clear error.
int runProgram(ProgramId id, ProgramFunction run, int argc, char** argv,
               PrinterBackendMaker printing = nullptr);

// Where printed pages go in a run: the back-end maker (nullptr: the programs
// cannot print), the setting it is given, and where it looks up the rest
// (the paper, the documents folder; empty: the environment).
struct PrinterChoice {
  PrinterBackendMaker maker = nullptr;
  std::string setting;
  PrintContext::Lookup settings;
};

// What a run starts: the name it reports and traces under, and the program.
struct RunnableProgram {
  std::string_view name;
  ProgramFunction run;
};

// The exit status of a run that failed.
inline constexpr int kFailureStatus = 1;

// One line on standard error, "name: message". Messages carry paths and
// values from outside; the line stays one line.
void reportLine(std::string_view name, std::string_view message);

// The program a chain starts in this process; nullptr for one this process
// does not hold.
using ProgramLookup = ProgramFunction (*)(ProgramId);

// Runs first and every program it chains to on host, whose chain returns
// (the in-process headless host), with state in memory the whole time; the
// programs chained to come from programs. Returns the exit status of the run.
int runChainInProcess(RunnableProgram first, ProgramLookup programs, Host& host, SharedState& state,
                      const PrinterChoice& printer);
// The same from the launcher's defaults, for a host that keeps no block of
// its own between runs (the browser host).
int runChainInProcess(RunnableProgram first, ProgramLookup programs, Host& host,
                      const PrinterChoice& printer);

}  // namespace slate
