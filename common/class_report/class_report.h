// SPDX-License-Identifier: GPL-3.0-or-later
// The class report's model, from the history of every drill and the score
// file: each pupil's drills by date and the trend of each scored option,
// who needs help now (help_rule.h) and who has not started, the facts the
// class misses and the kinds of column subtraction that go wrong. Built an
// entry at a time, so a history of any length is read in bounded memory: a
// pupil's drills are kept without their problems, which go into the class's
// counts as they come.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/class_report/borrow_kind.h"
#include "common/class_report/help_rule.h"
#include "common/class_report/score_table.h"
#include "common/history/history_entry.h"
#include "common/platform/local_time.h"
#include "common/registry/program_id.h"

namespace slate {

// What the report covers: drills from a day on, one class. The help rule's
// "no drill" looks at the whole history all the same.
struct ReportFilter {
  std::optional<LocalTime> since;        // a day, at midnight
  std::optional<std::string> className;  // UTF-8, exactly as signed in
};

// One drill of a pupil's history as the report keeps it: its problems are
// counted into the class's grid and kinds of borrowing as they come.
struct PastDrill {
  LocalTime ended;
  ProgramId program = ProgramId::Borrower;
  int option = 1;
  std::optional<int> right;
  std::optional<int> tried;
  // A scored option's drill with at least one problem done.
  bool scored() const { return tried.has_value() && *tried > 0 && right.has_value(); }
  int percent() const;  // of a scored drill, as the programs round it
};

enum class Trend { Up, Down, Steady };

struct OptionTrend {
  ProgramId program = ProgramId::Borrower;
  int option = 3;
  // The last few scored drills' percentages, oldest first (at most
  // HelpRule::trendDrills); a trend needs two.
  std::vector<int> percents;
  std::optional<Trend> trend;
};

struct PupilHistory {
  std::string className;               // UTF-8
  std::string name;                    // UTF-8
  std::vector<PastDrill> drills;       // those the report covers, oldest first
  std::optional<LocalTime> lastDrill;  // in the whole history
  // One for each scored option with a scored drill, in the report's order
  // (kProgramFacts).
  std::vector<OptionTrend> trends;
  // Why the pupil needs help now; empty when the rule finds nothing.
  std::vector<std::string> needsHelp;
};

// The quizzer's facts, minuend down and subtrahend across: its problems
// take two parts of 1 to 9.
inline constexpr int kFirstFactMinuend = 2;
inline constexpr int kLastFactMinuend = 18;
inline constexpr int kFirstFactSubtrahend = 1;
inline constexpr int kLastFactSubtrahend = 9;

struct AnswerCount {
  int tried = 0;  // problems answered
  int wrong = 0;  // of them, with a wrong last answer
};

struct FactsGrid {
  std::array<std::array<AnswerCount, kLastFactSubtrahend - kFirstFactSubtrahend + 1>,
             kLastFactMinuend - kFirstFactMinuend + 1>
      cells{};
  AnswerCount outside;  // answered facts off the grid (a history changed by hand)
  AnswerCount& at(int minuend, int subtrahend) {
    return cells[static_cast<std::size_t>(minuend - kFirstFactMinuend)]
                [static_cast<std::size_t>(subtrahend - kFirstFactSubtrahend)];
  }
  const AnswerCount& at(int minuend, int subtrahend) const {
    return const_cast<FactsGrid*>(this)->at(minuend, subtrahend);
  }
  int tried() const;
};

struct MissedFact {
  int minuend = 0;
  int subtrahend = 0;
  AnswerCount count;
};

struct ClassHistory {
  std::string className;                // UTF-8
  std::vector<PupilHistory> pupils;     // with a drill in the whole history, by name
  std::vector<std::string> notStarted;  // on the score file but with no drill, by name
  FactsGrid facts;                      // quizzer
  std::array<AnswerCount, kBorrowKinds.size()> steps{};  // borrower, by kBorrowKinds
  // The facts most often wrong, the most first (at most kMissedFactsListed).
  std::vector<MissedFact> mostMissed() const;
};

inline constexpr std::size_t kMissedFactsListed = 5;
// Damaged history lines noted one by one; those after them are counted.
inline constexpr long kNotedDamagedLines = 100;

struct ClassReport {
  LocalTime date;  // the report's day
  ReportFilter filter;
  HelpRule rule = kHelpRule;
  bool hasHistory = false;            // a history file was there to read
  std::vector<ClassHistory> classes;  // by class
  // "History line 7: unknown program \"gridpage\"; passed over"
  std::vector<std::string> notes;
};

// Builds the report an entry at a time.
class ClassReportBuilder {
 public:
  ClassReportBuilder(const LocalTime& date, ReportFilter filter, HelpRule rule = kHelpRule);

  // A pupil the score file holds (class and name in UTF-8).
  void onRoll(const std::string& className, const std::string& name);
  // The score file's pupils.
  void onRoll(const ScoreTable& table);
  void add(const HistoryEntry& entry);
  void damaged(long line, const std::string& fault);
  ClassReport finish(bool hasHistory) &&;

 private:
  bool inClass(const std::string& className) const;
  ClassHistory& classOf(const std::string& className);

  ClassReport report_;
  std::map<std::string, ClassHistory> classes_;
  std::map<std::pair<std::string, std::string>, PupilHistory> pupils_;
  long damaged_ = 0;
};

// The whole report from entries already read, for a caller that holds
// them (the page).
ClassReport classReportOf(const std::vector<HistoryEntry>& entries, const ScoreTable& table,
                          const LocalTime& date, const ReportFilter& filter = {});

// The score table's pupils of the filter's class (all of them without one).
ScoreTable tableOfClass(const ScoreTable& table, const ReportFilter& filter);

// Whole days from one date to another (their times of day left out).
long daysBetween(const LocalTime& from, const LocalTime& to);

// "2026-12-20"
std::string isoDateText(const LocalTime& time);

// The option's name, as the program's menu has it ("Digits only").
std::string optionTitle(ProgramId program, int option);
// The launcher's name of the program ("Subtraction facts").
std::string programTitle(ProgramId program);
// "Subtraction facts, Digits only"
std::string optionText(ProgramId program, int option);
// "40% 60% 80%"
std::string percentsText(const std::vector<int>& percents);
// The class's most missed facts: "13-8 (4 of 8), 14-6 (2 of 5)", or "none".
std::string missedFactsText(const ClassHistory& group);

}  // namespace slate
