// A program's main: picks the host (SLATE_HOST), loads the shared state block,
// runs the program on the platform and carries out how it leaves.
#pragma once

#include <string_view>

namespace slate {

class Platform;
using ProgramFunction = void (*)(Platform&);

int runProgram(std::string_view name, ProgramFunction program, int argc, char** argv);

}  // namespace slate
