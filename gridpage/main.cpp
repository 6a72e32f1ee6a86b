#include "common/printing/printer_backend.h"
#include "common/runner/run_program.h"

int main(int argc, char** argv) {
  return slate::runProgram(slate::ProgramId::Gridpage, argc, argv, slate::makePrinterBackend);
}
