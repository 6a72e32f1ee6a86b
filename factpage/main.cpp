#include "common/printing/printer_backend.h"
#include "common/runner/run_program.h"

int main(int argc, char** argv) {
  return slate::runProgram(slate::ProgramId::Factpage, argc, argv, slate::makePrinterBackend);
}
