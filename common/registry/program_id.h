// SPDX-License-Identifier: GPL-3.0-or-later
// slate's programs as the platform knows them: a chain names one by its id.
// The ids come from the table of programs beside it, program_list.h.
#pragma once

#include <cstddef>

#include "common/registry/program_list.h"

namespace slate {

// The programs with profiles first, in the order of their profiles; the
// launcher, which has none, last.
enum class ProgramId {
#define SLATE_PROGRAM_ID(id, name, line, prints) id,
  SLATE_PROGRAM_ROWS(SLATE_PROGRAM_ID)
#undef SLATE_PROGRAM_ID
};

#define SLATE_PROGRAM_ONE(id, name, line, prints) +1
inline constexpr std::size_t kProgramCount = 0 SLATE_PROGRAM_ROWS(SLATE_PROGRAM_ONE);
#undef SLATE_PROGRAM_ONE

// Every program but the launcher has a profile.
inline constexpr std::size_t kProfiledProgramCount = static_cast<std::size_t>(ProgramId::Menu1);
static_assert(kProfiledProgramCount + 1 == kProgramCount, "the launcher's row is the last");

}  // namespace slate
