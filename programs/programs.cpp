// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/programs.h"

#include <array>
#include <cstddef>

#include "common/registry/registry.h"

namespace slate {

// Each program's own header declares its entry the same way; declaring them
// here from the table keeps a new program to its row there.
#define SLATE_PROGRAM_DECLARATION(id, name, line, prints) void run##id(Platform&);
SLATE_PROGRAM_ROWS(SLATE_PROGRAM_DECLARATION)
#undef SLATE_PROGRAM_DECLARATION

namespace {

constexpr std::array<ProgramFunction, kProgramCount> kRunFunctions{
#define SLATE_PROGRAM_FUNCTION(id, name, line, prints) run##id,
    SLATE_PROGRAM_ROWS(SLATE_PROGRAM_FUNCTION)
#undef SLATE_PROGRAM_FUNCTION
};

}  // namespace

ProgramFunction programFunction(ProgramId id) {
  const auto index = static_cast<std::size_t>(id);
  return index < kRunFunctions.size() ? kRunFunctions[index] : nullptr;
}

RunnableProgram runnableProgram(ProgramId id) {
  return {programEntry(id).name, programFunction(id)};
}

}  // namespace slate
