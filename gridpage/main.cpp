// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/runner/module_loader.h"
#include "common/runner/run_program.h"
#include "gridpage/gridpage.h"

int main(int argc, char** argv) {
  return slate::runProgram(slate::ProgramId::Gridpage, slate::runGridpage, argc, argv,
                           slate::makePrinterBackendFromModule);
}
