#include "common/hosts/run_program.h"

namespace slate {

int runProgram(std::string_view, ProgramFunction, int, char**) { return 1; }

}  // namespace slate
