// SPDX-License-Identifier: GPL-3.0-or-later
// One entry of the history: a drill a pupil finished or left, as one line of
// the history file beside the score file. The file is UTF-8 text, one line
// each, tab-separated, so that a spreadsheet opens it and a script splits it:
//
//   slate-history 1                   the version line
//   ended  class  name  program  option  right  tried  problems  id
//   2026-12-20 10:00:04  4B  Pat  quizzer  4  1  3  12-8=4:right 9-5=0:wrong 3-1=2:right  1f0c...
//
// (tabs between the fields). The second line is the header row; the lines
// after it are entries, oldest first, and are never rewritten.
//
// - ended: the local date and time the drill ended, YYYY-MM-DD hh:mm:ss.
// - class, name: the pupil as they signed in. A backslash, a tab, a line end
//   and any other control character are escaped (\\ \t \n \r \xHH), and a
//   field that begins as a spreadsheet formula would (= + - @) starts with a
//   backslash, so that it stays text.
// - program: borrower or quizzer; option: 1 to 4, as the option menu numbers
//   them.
// - right, tried: the counts of the scored options; both empty in the others.
// - problems: each problem run, in order, separated by a blank:
//   MINUEND-SUBTRAHEND, then, when the pupil answered, = and each answer in
//   the order given (separated by commas), : and right or wrong for the
//   last one. A quizzer answer is one digit; a borrower answer is the digits
//   the pupil wrote, one per column, read from left to right.
// - id: 16 hexadecimal digits made from the rest of the line, so an entry
//   keeps its id wherever it is copied, and a run with a fixed clock gives
//   fixed ids.
//
// A later version adds fields at the end only: a reader of this one reads
// the fields it knows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/local_time.h"
#include "common/registry/program_id.h"

namespace slate {

inline constexpr std::string_view kHistoryFileName = "History.tsv";
inline constexpr int kHistoryVersion = 1;
inline constexpr std::string_view kHistoryVersionPrefix = "slate-history ";
inline constexpr std::string_view kHistoryVersionLine = "slate-history 1";
inline constexpr std::string_view kHistoryHeaderRow =
    "ended\tclass\tname\tprogram\toption\tright\ttried\tproblems\tid";

struct HistoryProblem {
  int minuend = 0;
  int subtrahend = 0;
  // Each answer the pupil gave, in order, as its digits.
  std::vector<std::string> answers;
  // Whether the last answer was the difference; nothing without an answer
  // (a demonstration shows its answers itself).
  std::optional<bool> right;
  bool operator==(const HistoryProblem&) const = default;
};

struct HistoryEntry {
  LocalTime ended;
  std::string className;  // UTF-8
  std::string name;       // UTF-8
  ProgramId program = ProgramId::Borrower;
  int option = 1;
  // The scored options' counts; nothing in the others.
  std::optional<int> right;
  std::optional<int> tried;
  std::vector<HistoryProblem> problems;
  std::string id;
  bool operator==(const HistoryEntry&) const = default;
};

// The id the entry's other fields give (its own id left out).
std::string historyId(const HistoryEntry& entry);

// The entry as its line in the file, line end included; with historyId's id
// when entry.id is empty.
std::string historyLine(const HistoryEntry& entry);

// The entry a line holds (without its line end), or nothing with the fault
// in fault ("the date is not YYYY-MM-DD hh:mm:ss", "unknown program
// \"gridpage\"").
std::optional<HistoryEntry> parseHistoryLine(std::string_view line, std::string& fault);

// The ended field's text of a time, "2026-12-20 10:00:04".
std::string historyEndedText(const LocalTime& time);

// The problems field's text: each problem as the file holds it, a blank
// between them.
std::string historyProblemsText(const std::vector<HistoryProblem>& problems);

// The date of "YYYY-MM-DD" (a real day of the calendar), at midnight, or
// nothing for any other text.
std::optional<LocalTime> parseHistoryDate(std::string_view text);

// The version a version line names ("slate-history 2" gives 2), or nothing
// for any other line.
std::optional<int> historyVersionOf(std::string_view line);

}  // namespace slate
