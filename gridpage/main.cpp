#include "common/hosts/run_program.h"
#include "gridpage/gridpage.h"

int main(int argc, char** argv) {
  return slate::runProgram("gridpage", slate::runGridpage, argc, argv);
}
