// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/runner/run_program.h"
#include "menu1/menu1.h"

int main(int argc, char** argv) {
  return slate::runProgram(slate::ProgramId::Menu1, slate::runMenu1, argc, argv);
}
