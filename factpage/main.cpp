#include "factpage/factpage.h"
#include "common/hosts/run_program.h"

int main(int argc, char** argv) { return slate::runProgram("factpage", slate::runFactpage, argc, argv); }
