// SPDX-License-Identifier: GPL-3.0-or-later
#include "borrower/borrower.h"
#include "common/runner/run_program.h"

int main(int argc, char** argv) {
  return slate::runProgram(slate::ProgramId::Borrower, slate::runBorrower, argc, argv);
}
