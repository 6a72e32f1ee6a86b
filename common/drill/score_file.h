// SPDX-License-Identifier: GPL-3.0-or-later
// The score file: one 54-byte record per pupil (tag 15, name 7, counts 32),
// no header, no separators. The read pass finds or appends the pupil's record
// and loads the stored counts and their statuses into resultsTable; the write
// pass stores resultsTable's counts back into that record.
//
// A whole class may share the file, from several accounts or machines. The
// passes lock only what they need: the search reads a block of records at a
// time under a shared lock of that block, an append holds the file's end, a
// rewrite holds its own record and changes only the caller's own group of
// counts there, so two programs finishing for one pupil at once both keep
// their results. A record goes to disk in one write that is flushed before
// its lock is let go. A pupil's search passes over the holes of a sparse
// file (ranges never written, which read as zero bytes and hold no pupil)
// instead of reading them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/errors.h"
#include "common/state/shared_state.h"

namespace slate {

using ResultsTable = decltype(SharedState::resultsTable);  // [item][kind][slot]

inline constexpr int kScoreRecordLength = 54;
inline constexpr int kScoreTagLength = 15;
inline constexpr int kScoreNameLength = 7;
inline constexpr int kScoreCountsLength = 32;
inline constexpr std::string_view kScoreFileName = "Scores.DAT";

// resultsTable items and the cells the score file uses.
inline constexpr int kItemTried = 1;
inline constexpr int kItemRight = 2;
inline constexpr int kItemStatus = 5;
inline constexpr int kFirstSlot = 1;
inline constexpr int kLastSlot = 4;
inline constexpr int kFirstKind = 1;
inline constexpr int kLastKind = 2;

// The status the read pass gives stored counts: 3 nothing tried, 2 fewer than
// five tried or at least 80 % right, 1 below 80 %.
int scoreStatus(int tried, int right);
// The percentage the results show: right of tried to the nearest whole, 0
// when nothing was tried.
int percentRight(int tried, int right);
// Two characters as a number: leading blanks skipped, digits up to the first
// other character, 0 when there are none.
int readCountPair(std::string_view pair);
// The 32 count characters of resultsTable, slot by slot, kind by kind, tried
// then right; each value as its last two digits.
std::string countsText(const ResultsTable& results);
// Loads the counts into items 1 and 2 and the statuses into item 5.
void loadCounts(std::string_view counts, ResultsTable& results);
// The pupil's record built as it is stored: tag and name blank-padded or cut.
std::string scoreRecord(std::string_view tag, std::string_view name, std::string_view counts);
// The number (from 1) of the first record whose stripped tag and name equal
// tag and name exactly, or 0. A last record cut short is read as far as it
// goes, blank-filled.
long findScoreRecord(std::string_view fileBytes, std::string_view tag, std::string_view name);

// A pass failed: what() names the file and the reason, reason alone is short
// enough for the screen.
class ScoreFileError : public PlatformError {
 public:
  ScoreFileError(const std::string& message, std::string reasonText)
      : PlatformError(message), reason(std::move(reasonText)) {}
  std::string reason;  // "Permission denied"
};

// The counts one drill replaces: the program's slot, the option's kind.
struct ScoreGroup {
  int slot;
  int kind;
};

class ScoreFile {
 public:
  // folder: where the file lives; empty for the current directory.
  explicit ScoreFile(std::string folder = {});
  // The folder the SLATE_SCORES_DIR setting names, or the current directory
  // when it is empty. A setting that names no folder gives a file that every
  // pass refuses, with problem() saying why.
  static ScoreFile fromSetting(const std::string& folder);
  // A file every pass refuses with problem (a configuration file's fault).
  static ScoreFile refused(std::string problem);

  // Why no pass can use the file ("SLATE_SCORES_DIR: ..."); "" when they can.
  const std::string& problem() const { return problem_; }
  // Why a drill's pass could not write the file ("" when it could): the
  // problem, a folder or file this user cannot write, a file of that name
  // that is not a file. Nothing is made or changed.
  std::string writeProblem() const;
  // The folder as given; "" for the current directory.
  const std::string& folder() const { return folder_; }

  // Between the passes: the pupil's record, from 1.
  long recordNumber = 0;

  // Told once when a pass has waited about a second for another program's
  // lock, and goes on waiting.
  std::function<void(const std::string& text)> onLongWait;

  // Each pass opens, locks, works and closes the file. A file or folder that
  // cannot be opened, locked, read or written throws ScoreFileError naming the
  // file and the reason; the records already in the file are left as they were.
  // A file the read pass makes is the folder's group's to read and write too
  // when the folder is group-writable.
  void readScores(SharedState& state, std::string_view pupilTag, std::string_view pupilName);
  // Stores group's counts of resultsTable into the pupil's record as it is
  // now on disk; the record's other counts stay as another program may just
  // have written them.
  void writeScores(SharedState& state, std::string_view pupilTag, std::string_view pupilName,
                   ScoreGroup group);

  // Read-only, for the report and the launcher: nothing is made or changed.
  // Each record in file order (from 1; a last record cut short as far as it
  // goes), read a block at a time under shared locks; a record wholly in a
  // hole of the file is passed over, so a huge sparse file is not read.
  // Returns how many records the file held (a cut-short one counted), or
  // nothing when there is no file.
  std::optional<long> forEachRecord(
      const std::function<void(long number, std::string_view record)>& each) const;
  // The counts of the pupil's record, or nothing when the pupil (or the file)
  // is not there.
  std::optional<std::string> findCounts(std::string_view pupilTag,
                                        std::string_view pupilName) const;

  // The file the passes use: an existing regular file whose name is
  // "scores.dat" in any letter case, else "Scores.DAT" in the folder.
  std::string path() const;

 private:
  // Throws the problem, with a reason short enough for the screen.
  void refuseWithoutFolder() const;

  std::string folder_;
  std::string problem_;
  std::string problemReason_;
};

}  // namespace slate
