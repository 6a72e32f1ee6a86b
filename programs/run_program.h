// A program's main: picks the host (SLATE_HOST), loads the shared state block,
// runs the program on the platform and carries out how it leaves.
#pragma once

#include "common/platform/printer_backend.h"
#include "common/profile/program_id.h"

namespace slate {

// printing makes the back-end for SLATE_PRINTER; only the programs that
// print pass it (and link the printing library). Without it, printing
// fails with a clear error.
int runProgram(ProgramId id, int argc, char** argv, PrinterBackendMaker printing = nullptr);

}  // namespace slate
