// slate's programs as the platform knows them: a chain names one by its id.
// Their names, run functions and the launcher's lines for them are in one
// table, common/registry/registry.h.
#pragma once

namespace slate {

// The four programs first, in the order of their profiles; the launcher has
// no profile.
enum class ProgramId { Borrower, Quizzer, Gridpage, Factpage, Menu1 };

}  // namespace slate
