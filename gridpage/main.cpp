#include "gridpage/gridpage.h"
#include "common/hosts/run_program.h"

int main(int argc, char** argv) { return slate::runProgram("gridpage", slate::runGridpage, argc, argv); }
