// SPDX-License-Identifier: GPL-3.0-or-later
// All of slate's programs in one library, for the hosts that run them in
// one process: the in-process runner, the tests, a browser. No executable
// links this; each hands the runner its own program only.
#pragma once

#include "common/registry/program_id.h"
#include "common/runner/run_program.h"

namespace slate {

// The program's run function; nullptr for an id that names none of them.
ProgramFunction programFunction(ProgramId id);

// The program under its own name, as the runner starts it.
RunnableProgram runnableProgram(ProgramId id);

}  // namespace slate
