// SPDX-License-Identifier: GPL-3.0-or-later
// What the drill, the launcher's results lines and the teacher's report all
// know of the two programs that keep scores, in one table: the names of their
// four options, which of them are scored, the slot the program's counts take
// in the score file and, for each scored option, its kind there (the index of
// its group within the slot).
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "common/registry/program_id.h"

namespace slate {

inline constexpr std::size_t kScoredOptionCount = 2;

struct ScoredOption {
  int option;  // as the option menu numbers it, 1 to 4
  int kind;    // its counts' place within the program's slot
};

struct ProgramFacts {
  ProgramId id;
  int slot;
  std::array<std::string_view, 4> optionNames;                 // options 1 to 4
  std::array<ScoredOption, kScoredOptionCount> scoredOptions;  // in the report's order

  constexpr std::string_view optionName(int option) const {
    return optionNames.at(static_cast<std::size_t>(option - 1));
  }
  // nullptr for an option that counts nothing.
  constexpr const ScoredOption* scored(int option) const {
    for (const ScoredOption& scoredOption : scoredOptions) {
      if (scoredOption.option == option) return &scoredOption;
    }
    return nullptr;
  }
};

// In the report's order.
inline constexpr std::array<ProgramFacts, 2> kProgramFacts{{
    {.id = ProgramId::Borrower,
     .slot = 2,
     .optionNames = {"Demonstration", "Examples with help", "Step-by-Step Problems",
                     "Answers only"},
     .scoredOptions = {{{3, 1}, {4, 2}}}},
    {.id = ProgramId::Quizzer,
     .slot = 1,
     .optionNames = {"Demonstration", "Counting back", "Picture problems", "Digits only"},
     .scoredOptions = {{{3, 1}, {4, 2}}}},
}};

// nullptr for a program that keeps no scores.
constexpr const ProgramFacts* findProgramFacts(ProgramId id) {
  for (const ProgramFacts& facts : kProgramFacts) {
    if (facts.id == id) return &facts;
  }
  return nullptr;
}

// Only for the two programs that keep scores.
inline const ProgramFacts& programFacts(ProgramId id) {
  const ProgramFacts* facts = findProgramFacts(id);
  if (facts == nullptr) throw std::out_of_range("the program keeps no scores");
  return *facts;
}

// The scored options count tries and right answers, keep the top of the
// screen for the SCORE box and give results.
constexpr bool isScoredOption(ProgramId id, int option) {
  const ProgramFacts* facts = findProgramFacts(id);
  return facts != nullptr && facts->scored(option) != nullptr;
}

}  // namespace slate
