// A program's main: picks the host (SLATE_HOST), loads the shared state block,
// runs the program on the platform and has the host carry out how it leaves.
#pragma once

#include <string>

#include "common/platform/printer_backend.h"
#include "common/platform/program_id.h"

namespace slate {

class Host;
struct ProgramEntry;
struct SharedState;

// printing makes the back-end for SLATE_PRINTER; only the programs that
// print pass it (and link the printing library). Without it, printing
// fails with a clear error.
int runProgram(ProgramId id, int argc, char** argv, PrinterBackendMaker printing = nullptr);

// Where printed pages go in a run: the back-end maker (nullptr: the programs
// cannot print), the setting it is given, and where it looks up the rest
// (the paper, the documents folder; empty: the environment).
struct PrinterChoice {
  PrinterBackendMaker maker = nullptr;
  std::string setting;
  PrintContext::Lookup settings;
};

// Runs first and every program it chains to on host, whose chain returns
// (the in-process headless host), with state in memory the whole time.
// Returns the exit status of the run.
int runChainInProcess(const ProgramEntry& first, Host& host, SharedState& state,
                      const PrinterChoice& printer);

}  // namespace slate
