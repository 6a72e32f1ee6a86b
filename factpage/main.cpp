#include "common/hosts/run_program.h"
#include "factpage/factpage.h"

int main(int argc, char** argv) {
  return slate::runProgram("factpage", slate::runFactpage, argc, argv);
}
