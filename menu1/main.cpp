#include "common/hosts/run_program.h"
#include "menu1/menu1.h"

int main(int argc, char** argv) {
  return slate::runProgram("menu1", slate::runMenu1, argc, argv);
}
