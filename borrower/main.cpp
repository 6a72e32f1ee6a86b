#include "borrower/borrower.h"
#include "common/hosts/run_program.h"

int main(int argc, char** argv) {
  return slate::runProgram("borrower", slate::runBorrower, argc, argv);
}
