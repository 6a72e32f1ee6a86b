// The score file as a teacher reads it: one row per pupil, sorted by class
// then name, with what each record's damage is.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile/program_facts.h"

namespace slate {

class ScoreFile;

struct OptionResult {
  int tried = 0;
  int right = 0;
};

struct PupilRow {
  long record = 0;        // from 1
  std::string className;  // as stored, blanks stripped; a byte nobody can type as '?'
  std::string name;
  // [program][scored option], in the order of kProgramFacts and of each
  // program's scoredOptions.
  std::array<std::array<OptionResult, kScoredOptionCount>, kProgramFacts.size()> results{};
};

struct ScoreTable {
  std::vector<PupilRow> pupils;
  // One line per damaged record: "record 7: the counts are not digits;
  // shown as read".
  std::vector<std::string> notes;
};

// The table of the records in file order. A damaged record is read as the
// programs read it and noted, never left out.
ScoreTable scoreTableOf(const std::vector<std::string>& records);

// Reads the file read-only under the programs' shared locks. False when
// there is no file; throws ScoreFileError when it cannot be read.
bool readScoreTable(const ScoreFile& file, ScoreTable& table);

// The percentage the programs show: right of tried, rounded half up.
int percentRight(const OptionResult& result);
// What the programs make of the counts: "not tried yet" (none tried),
// "started" (fewer than 5), then "on track" (80 % or more right) or "needs
// practice".
std::string_view statusText(const OptionResult& result);

}  // namespace slate
