// SPDX-License-Identifier: GPL-3.0-or-later
// The score file as a teacher reads it: one row per pupil, sorted by class
// then name, with what each record's damage is.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/profile/program_facts.h"

namespace slate {

class ScoreFile;

struct OptionResult {
  int tried = 0;
  int right = 0;
};

struct PupilRow {
  long record = 0;  // from 1
  // As stored, in code page bytes, blanks stripped; a byte nobody can type
  // (neither a typewriter character nor a letter menu1 takes) as '?'.
  std::string className;
  std::string name;
  // [program][scored option], in the order of kProgramFacts and of each
  // program's scoredOptions.
  std::array<std::array<OptionResult, kScoredOptionCount>, kProgramFacts.size()> results{};
};

struct ScoreTable {
  std::vector<PupilRow> pupils;
  // One line per damaged record: "record 7: the counts are not digits;
  // shown as read"; past kNotedDamagedRecords one line counts the rest, and
  // one counts the records of only zero bytes.
  std::vector<std::string> notes;
};

// A class has a few hundred pupils at most, a school's classes together a
// few thousand: a file with more records holding a pupil is damaged or no
// score file, and is refused rather than reported.
inline constexpr long kMostPupils = 10'000;
// Damaged records noted one by one; those after them are counted in one note.
inline constexpr long kNotedDamagedRecords = 100;

// Builds the table a record at a time, so the file's records are never all
// held. A damaged record is read as the programs read it, noted and shown; a
// record of only zero bytes (a part of the file never written, which the
// programs never take for a pupil) is counted, not shown.
class ScoreTableBuilder {
 public:
  // source: the file, as the refusal names it.
  explicit ScoreTableBuilder(std::string source) : source_(std::move(source)) {}
  // The records in file order, numbered from 1; records left out are of only
  // zero bytes. Throws PlatformError naming the source for the record that
  // is one pupil more than kMostPupils.
  void add(long number, std::string_view record);
  // The table sorted by class then name, for a file of recordCount records.
  ScoreTable finish(long recordCount) &&;

 private:
  // One more record of only zero bytes.
  void countEmpty(long number, long count = 1);

  std::string source_;
  ScoreTable table_;
  // The programs use a pupil's first record; a later one is never read.
  std::map<std::pair<std::string, std::string>, long> firstRecord_;
  long nextNumber_ = 1;
  long damagedRecords_ = 0;
  long emptyRecords_ = 0;
  long firstEmpty_ = 0;
};

// The table of the records in file order.
ScoreTable scoreTableOf(const std::vector<std::string>& records);

// Reads the file read-only under the programs' shared locks. False when
// there is no file; throws ScoreFileError when it cannot be read and
// PlatformError when it holds more than kMostPupils pupils.
bool readScoreTable(const ScoreFile& file, ScoreTable& table);

// The percentage the programs show: right of tried, rounded half up.
int percentRight(const OptionResult& result);
// What the programs make of the counts: "not tried yet" (none tried),
// "started" (fewer than 5), then "on track" (80 % or more right) or "needs
// practice".
std::string_view statusText(const OptionResult& result);

}  // namespace slate
