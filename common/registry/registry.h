// The one table of slate's programs: the only place a program's name is
// spelled. The executables' mains, the runner, the launcher's list, the
// check on chain targets and the tests all read it.
//
// A new program x:
//   x/x.h, x/x.cpp   void runX(Platform&), and the rest of its logic
//   x/main.cpp       return runProgram(ProgramId::X, argc, argv); pass
//                    makePrinterBackend too if it prints
//   x/CMakeLists.txt x_lib on common; the executable x on x_lib and
//                    slate_runner (and slate_printing if it prints)
//   CMakeLists.txt   x in SLATE_PROGRAMS
//   common/platform/program_id.h  ProgramId::X, before Menu1
//   common/profile/profile.cpp   its profile row, in ProgramId order
//   here             its row, in ProgramId order (prints true if it does),
//                    and its header above
#pragma once

#include <array>
#include <string_view>

#include "borrower/borrower.h"
#include "common/platform/program_id.h"
#include "common/state/shared_state.h"
#include "factpage/factpage.h"
#include "gridpage/gridpage.h"
#include "menu1/menu1.h"
#include "quizzer/quizzer.h"

namespace slate {

class Platform;
struct SharedState;

using ProgramFunction = void (*)(Platform&);

struct ProgramEntry {
  ProgramId id;           // also finds the program's profile (not the launcher's)
  std::string_view name;  // the executable, and what a chain names
  ProgramFunction run;
  // The launcher's line for the program, in the order of its list; "" for
  // the launcher itself.
  std::string_view menuLabel;
  // What the launcher hands the program afresh in the block before each
  // chain to it; nullptr for nothing.
  void (*refreshBlock)(SharedState&);
  // The program prints: its executable links the printer back-ends and its
  // main passes makePrinterBackend. Only these load the print libraries.
  bool prints = false;
};

// In ProgramId order.
inline constexpr std::array<ProgramEntry, 5> kPrograms{{
    {ProgramId::Borrower, "borrower", runBorrower, "Column subtraction", nullptr},
    {ProgramId::Quizzer, "quizzer", runQuizzer, "Subtraction facts", fillQuizzerOptionNames},
    {ProgramId::Gridpage, "gridpage", runGridpage, "Subtraction worksheets", nullptr, true},
    {ProgramId::Factpage, "factpage", runFactpage, "Facts worksheets", nullptr, true},
    {ProgramId::Menu1, "menu1", runMenu1, "", nullptr},
}};

// The program a chain or a main names; nullptr when it is none of slate's.
constexpr const ProgramEntry* findProgram(std::string_view name) {
  for (const ProgramEntry& entry : kPrograms) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// nullptr for an id that names none of them.
constexpr const ProgramEntry* findProgram(ProgramId id) {
  const auto index = static_cast<std::size_t>(id);
  return index < kPrograms.size() ? &kPrograms[index] : nullptr;
}

constexpr const ProgramEntry& programEntry(ProgramId id) {
  return kPrograms[static_cast<std::size_t>(id)];
}

constexpr bool inIdOrderWithOwnNames() {
  for (std::size_t i = 0; i < kPrograms.size(); ++i) {
    if (static_cast<std::size_t>(kPrograms[i].id) != i) return false;
    for (std::size_t j = i + 1; j < kPrograms.size(); ++j) {
      if (kPrograms[i].name == kPrograms[j].name) return false;
    }
  }
  return true;
}
static_assert(inIdOrderWithOwnNames(), "each program has one row, under its own name");

}  // namespace slate
