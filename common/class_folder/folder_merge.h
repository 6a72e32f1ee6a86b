// SPDX-License-Identifier: GPL-3.0-or-later
// A class's two files as one copy of them meets another: the copy on a
// class folder's server, the page's own storage, a laptop's download. Every
// change is a merge of whole bytes, so that the same rules hold wherever the
// bytes come from and however late they arrive:
//
// - A drill reaches a copy as its history entry. The entry is added to the
//   history unless an entry with its id is there already (a resend after a
//   lost answer adds nothing), and its counts go into the pupil's own group
//   of the score file unless the history holds a later drill of the same
//   pupil, program and option (a drill kept offline for a day does not
//   undo today's).
// - A score file met as a whole (a file a teacher loads) adds the pupils
//   the copy lacks and updates the records that differ; a history adds the
//   entries whose ids the copy lacks, in their order, after its own lines.
//
// Nothing here reads or writes a file; old lines and records are never
// rewritten, only added to or (a record's counts) replaced.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/drill/score_file.h"
#include "common/history/history_entry.h"

namespace slate {

// What a scored drill changes in the score file: one group of one record.
struct ScoreUpdate {
  std::string tag;  // as the file keeps them: code page bytes
  std::string name;
  ScoreGroup group{};
  int tried = 0;
  int right = 0;
};

// The update a drill's entry makes; nothing for an option that counts
// nothing, or for names the score file cannot hold (characters outside its
// code page, control characters, longer than its fields, ending in a
// blank).
std::optional<ScoreUpdate> scoreUpdateOf(const HistoryEntry& entry);

// Why bytes are no score file ("" when they are): whole records of 54
// bytes, each a tag and a name of printable characters and counts of
// blanks and digits. A record of zero bytes (a hole of a sparse file) is
// no pupil and passes.
std::string scoreFileFault(std::string_view bytes);

// The file with the update's counts in the pupil's record (made at the end
// when the pupil has none); the record's other groups are kept.
std::string withScoreUpdate(std::string_view scores, const ScoreUpdate& update);

struct RecordCounts {
  int added = 0;
  int updated = 0;
  int unchanged = 0;
};

// base with each pupil of incoming added or its record replaced; counts
// says how many of each. Both must be score files (scoreFileFault).
std::string mergeScoreFiles(std::string_view base, std::string_view incoming, RecordCounts& counts);

// Why bytes are no history ("" when they are): empty, or beginning with a
// version line.
std::string historyFault(std::string_view bytes);

// The ids of the entries the history holds, from the last field of each
// line: a damaged line's id is taken as it stands, so a line that was sent
// once is never sent again.
std::vector<std::string> historyIds(std::string_view history);

struct EntryCounts {
  int added = 0;
  int present = 0;  // their ids were there already
  int damaged = 0;  // lines of incoming that are no entry, passed over
};

// base (a history, or empty for a new one) with every entry of incoming
// whose id it lacks added at its end, in incoming's order.
std::string mergeHistories(std::string_view base, std::string_view incoming, EntryCounts& counts);

// scores with each pupil's group set from the latest drill of it in the
// history (by when it ended; of two at one moment, the later line), so that
// copies merged in any order agree; groups the history holds no drill of
// are kept as they are.
std::string withLatestDrills(std::string_view scores, std::string_view history);

// One drill merged into a copy of the class's files.
struct DrillMerge {
  std::string scores;
  std::string history;
  bool added = false;          // the entry was new to the history
  bool scoresChanged = false;  // the pupil's counts were written
};
DrillMerge mergeDrill(std::string_view scores, std::string_view history, const HistoryEntry& entry);

}  // namespace slate
