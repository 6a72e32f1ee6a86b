// SPDX-License-Identifier: GPL-3.0-or-later
// What the runner, the launcher's list, the check on chain targets and the
// tests know of slate's programs: data only, made from the table beside
// it, program_list.h. Their run functions are in programs/.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/registry/program_id.h"

namespace slate {

struct ProgramEntry {
  ProgramId id;           // also finds the program's profile (not the launcher's)
  std::string_view name;  // the executable, and what a chain names
  // The launcher's line for the program, in the order of its list; "" for
  // the launcher itself.
  std::string_view menuLabel;
  // The program prints: its main passes makePrinterBackendFromModule. Only
  // these open the printer back-ends, at their first print job.
  bool prints = false;
};

// In ProgramId order.
inline constexpr std::array<ProgramEntry, kProgramCount> kPrograms{{
#define SLATE_PROGRAM_ENTRY(id, name, line, prints) {ProgramId::id, name, line, prints},
    SLATE_PROGRAM_ROWS(SLATE_PROGRAM_ENTRY)
#undef SLATE_PROGRAM_ENTRY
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

constexpr bool eachUnderItsOwnName() {
  for (std::size_t i = 0; i < kPrograms.size(); ++i) {
    for (std::size_t j = i + 1; j < kPrograms.size(); ++j) {
      if (kPrograms[i].name == kPrograms[j].name) return false;
    }
  }
  return true;
}
static_assert(eachUnderItsOwnName(), "each program has one row, under its own name");

// The folder, the executable and the entry runId all follow from one name:
// the name is the id in lower case.
constexpr bool nameIsLowerCaseId(std::string_view id, std::string_view name) {
  if (id.size() != name.size()) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const char c = id[i] >= 'A' && id[i] <= 'Z' ? static_cast<char>(id[i] - 'A' + 'a') : id[i];
    if (c != name[i]) return false;
  }
  return true;
}
#define SLATE_PROGRAM_NAME_CHECK(id, name, line, prints) \
  static_assert(nameIsLowerCaseId(#id, name),            \
                "the name of ProgramId::" #id " is " #id " in lower case");
SLATE_PROGRAM_ROWS(SLATE_PROGRAM_NAME_CHECK)
#undef SLATE_PROGRAM_NAME_CHECK

}  // namespace slate
