#include "common/runner/run_program.h"

int main(int argc, char** argv) {
  return slate::runProgram(slate::ProgramId::Menu1, argc, argv);
}
